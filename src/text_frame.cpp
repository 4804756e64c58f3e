/*
 * Builds a frame piece by piece: text gathers in the current piece until a number or the frame's
 * end closes it, zero-padded to a step boundary where the next begins. Once something does not
 * fit, `fits` stays false and later additions leave the frame alone.
 */
#include "text_frame.h"

namespace tolvane {
namespace {

void end_piece(text_frame& frame) {
  const std::size_t start = frame.starts[frame.count];
  const std::size_t end =
      (frame.used + piece_step - 1) / piece_step * piece_step;
  // Room for a whole first step must remain after `end`, as copy_padded() reads that much even of
  // an empty piece.
  if (frame.count == text_frame::most_pieces ||
      end + first_piece_step > frame.chars.size()) {
    frame.fits = false;
    return;
  }
  std::memset(frame.chars.data() + frame.used, 0, end - frame.used);
  frame.sizes[frame.count] = static_cast<std::uint16_t>(frame.used - start);
  frame.used = end;
  ++frame.count;
  frame.starts[frame.count] = static_cast<std::uint16_t>(end);
}

}  // namespace

text_frame empty_frame() {
  text_frame frame{};
  frame.fits = true;
  return frame;
}

void add_text(text_frame& frame, std::string_view text) {
  if (!frame.fits ||
      text.size() + first_piece_step > frame.chars.size() - frame.used) {
    frame.fits = false;
    return;
  }
  std::memcpy(frame.chars.data() + frame.used, text.data(), text.size());
  frame.used += text.size();
}

void add_number(text_frame& frame, int which) {
  if (!frame.fits) return;
  if (frame.count < text_frame::most_pieces) {
    frame.number_after[frame.count] = static_cast<std::uint8_t>(which);
  }
  end_piece(frame);
}

void end_frame(text_frame& frame) {
  if (frame.fits) end_piece(frame);
}

}  // namespace tolvane
