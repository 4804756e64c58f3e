// Text frames: the fixed text of a block of output with places for numbers
// between its pieces, kept ready to be copied whole into the output.
#ifndef TOLVANE_TEXT_FRAME_H_
#define TOLVANE_TEXT_FRAME_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "general_notation.h"

namespace tolvane {

// Pieces of text are kept with zeros after them up to a multiple of this,
// and copied in whole steps of it: quicker than copying just their own
// characters. The first step is longer, as most pieces fit in it whole.
inline constexpr std::size_t piece_step = 32;
inline constexpr std::size_t first_piece_step = 64;

// Text with room after it, for copy_padded().
struct padded_text {
  const char* data;  // the text; readable up to `room`, and for at least
                     // first_piece_step characters
  std::size_t size;  // characters of the text itself
  std::size_t room;  // a multiple of piece_step, at least `size`
};

// Copies `text` to `at`, which has room for text.room characters and for
// at least first_piece_step, and returns the end of its own characters.
inline char* copy_padded(char* at, padded_text text) {
  std::memcpy(at, text.data, first_piece_step);
  for (std::size_t i = first_piece_step; i < text.room; i += piece_step) {
    std::memcpy(at + i, text.data + i, piece_step);
  }
  return at + text.size;
}

// The most characters of a number's text that copy_short() copies.
inline constexpr std::size_t short_text_room = 16;

// Copies the `size` characters at `text`, which is readable for
// short_text_room characters, to `at`, which has room for as many, and
// returns the end of the text. Every number in general notation with up
// to 6 significant digits fits: "-1.23456e-100" is the longest.
inline char* copy_short(char* at, const char* text, std::size_t size) {
  std::memcpy(at, text, short_text_room);
  return at + size;
}

// The fixed text of a block, in pieces with a number between each two. Made
// by add_text() and add_number() in the block's order, then end_frame().
struct text_frame {
  static constexpr std::size_t most_pieces = 8;
  // The pieces, each padded with zeros to a multiple of piece_step
  // characters, and room for the first step of the last.
  std::array<char, 1024 + first_piece_step> chars;
  std::array<std::uint16_t, most_pieces + 1> starts;  // where each piece
                                                      // starts in chars
  std::array<std::uint16_t, most_pieces> sizes;  // characters of each piece
  std::array<std::uint8_t, most_pieces> number_after;  // the number that
                                                       // follows each piece
  std::size_t count;  // pieces ended so far; the last has no number after it
  std::size_t used;   // characters of chars in use
  bool fits;          // everything added fitted; a frame that does not fit
                      // must not be used
};

// A frame with nothing in it yet.
text_frame empty_frame();

// Adds `text` to the frame's current piece.
void add_text(text_frame& frame, std::string_view text);

// Ends the current piece, with the number `which` (as the caller counts its
// numbers) to follow it.
void add_number(text_frame& frame, int which);

// Ends the last piece.
void end_frame(text_frame& frame);

// A frame made from a block's description: `describe(text, number)` calls
// text(std::string_view) and number(int) in the block's order.
template <typename block_description>
text_frame make_frame(block_description describe) {
  text_frame frame = empty_frame();
  describe([&frame](std::string_view text) { add_text(frame, text); },
           [&frame](int which) { add_number(frame, which); });
  end_frame(frame);
  return frame;
}

// `frame`, made by make_frame(describe) the first time, while it is still
// empty. Null when it does not fit or has other than `pieces` pieces: the
// caller then writes its text the plain way.
template <typename block_description>
const text_frame* frame_made_once(text_frame& frame, std::size_t pieces,
                                  block_description describe) {
  if (frame.count == 0) frame = make_frame(describe);
  return frame.fits && frame.count == pieces ? &frame : nullptr;
}

// Piece `i` of an ended frame, i < frame.count.
inline padded_text frame_piece(const text_frame& frame, std::size_t i) {
  return {frame.chars.data() + frame.starts[i], frame.sizes[i],
          static_cast<std::size_t>(frame.starts[i + 1] - frame.starts[i])};
}

// The most characters that the frame's pieces and numbers (each copied by
// copy_short()) take when copied.
inline std::size_t frame_room(const text_frame& frame) {
  return frame.used + (frame.count - 1) * short_text_room + first_piece_step;
}

}  // namespace tolvane

#endif  // TOLVANE_TEXT_FRAME_H_
