/*
 * Checks frames that hold the fixed text of a message as padded pieces, with gaps where numbers
 * go. A callback describes the message through text() and number(), and the caller later copies
 * pieces and number texts alternately into a buffer. The fits flag tells whether the description
 * stayed within the frame's limits.
 */
#include "text_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {
namespace {

std::string piece_text(const text_frame& frame, std::size_t i) {
  // The string is built from size, not room, so the padding stays out of comparisons.
  const padded_text piece = frame_piece(frame, i);
  return {piece.data, piece.size};
}

TEST(TextFrame, HoldsThePiecesAndTheOrderOfTheNumbers) {
  // Neighbouring text() calls merge into one piece and number() ends it, so five texts around two
  // numbers give three pieces.
  const text_frame frame = make_frame([](auto text, auto number) {
    text("A ");
    text("comet");
    text(" of mass ");
    number(1);
    text(" kg and ");
    number(0);
    text(".\n");
  });
  ASSERT_TRUE(frame.fits);
  ASSERT_EQ(3U, frame.count);
  EXPECT_EQ("A comet of mass ", piece_text(frame, 0));
  EXPECT_EQ(" kg and ", piece_text(frame, 1));
  EXPECT_EQ(".\n", piece_text(frame, 2));
  // The entries keep the order of the number() calls, so index 1 comes before index 0.
  EXPECT_EQ(1, frame.number_after[0]);
  EXPECT_EQ(0, frame.number_after[1]);
  for (std::size_t i = 0; i < frame.count; ++i) {
    const padded_text piece = frame_piece(frame, i);
    EXPECT_EQ(0U, piece.room % piece_step) << "piece " << i;
    EXPECT_GE(piece.room, piece.size) << "piece " << i;
    for (std::size_t at = piece.size; at < piece.room; ++at) {
      ASSERT_EQ('\0', piece.data[at]) << "padding of piece " << i;
    }
  }
}

TEST(TextFrame, CopiesGiveExactlyTheTextAndNumbers) {
  const text_frame frame = make_frame([](auto text, auto number) {
    text(std::string(100, 'x'));  // longer than the first step
    number(0);
    text("end");
  });
  ASSERT_TRUE(frame.fits);
  const std::string number = "6.67e-11";
  std::array<char, short_text_room> number_text{};
  // std::string::copy adds no terminator, so the length is passed to copy_short separately.
  number.copy(number_text.data(), number.size());

  std::vector<char> out(frame_room(frame), '?');
  // Each copy returns the end of the real text, where the next one starts. The result is 100 + 8 +
  // 3 = 111 characters, with no padding between the parts.
  char* at = out.data();
  at = copy_padded(at, frame_piece(frame, 0));
  at = copy_short(at, number_text.data(), number.size());
  at = copy_padded(at, frame_piece(frame, 1));
  EXPECT_EQ(std::string(100, 'x') + number + "end",
            std::string(out.data(), at));
  EXPECT_LE(static_cast<std::size_t>(at - out.data()), frame_room(frame));
}

TEST(TextFrame, TooMuchTextDoesNotFit) {
  struct fit_case {
    const char* label;
    std::size_t text_size;
    int numbers;
    bool fits;
  };
  const fit_case cases[] = {
      {"a short frame", 100, 3, true},
      {"text that fills the frame", 2000, 1, false},
      {"more pieces than a frame holds", 1, text_frame::most_pieces, false},
      {"as many pieces as a frame holds", 1, text_frame::most_pieces - 1, true},
  };
  for (const fit_case& c : cases) {
    const text_frame frame = make_frame([&c](auto text, auto number) {
      text(std::string(c.text_size, 'y'));
      // Each number is followed by a text, so n numbers make n + 1 pieces. That is why most_pieces
      // numbers are one too many and most_pieces - 1 just fit.
      for (int i = 0; i < c.numbers; ++i) {
        number(0);
        text("z");
      }
    });
    EXPECT_EQ(c.fits, frame.fits) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
