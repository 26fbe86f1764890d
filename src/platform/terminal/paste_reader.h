// The body of a bracketed paste: the bytes from its start marker to its end
// marker, over as many reads as the terminal takes to send them. A paste
// whose end never comes is given up by its reader's owner (half a second
// without a byte); one longer than the limit is kept to no more than the
// limit's worth and read past to its end, so that none of it is read as keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexaline {

// The most a paste may hold: far more than every field and line of a letter.
inline constexpr std::size_t kLongestPaste = 64 * 1024;

class PasteReader {
  public:
    explicit PasteReader(std::string endMarker);

    // The start marker came: what follows is the paste's.
    void Open();
    bool IsOpen() const { return open_; }

    // Takes the open paste's bytes from the start of bytes, its end marker
    // included, and returns how many it took: all of them while the end
    // marker has not come. Once it has, the paste is closed.
    std::size_t Take(std::string_view bytes);

    // The bytes of the paste the end marker closed; nothing when it held
    // more than kLongestPaste (then nothing of it is taken), or none closed.
    std::optional<std::string> TakeClosed();

    // The end marker has not come in time: nothing of the paste is taken.
    void GiveUp();

  private:
    std::string endMarker_;
    std::string bytes_;
    bool open_ = false;
    bool closed_ = false;  // by its end marker, and not yet taken
    bool tooLong_ = false;
};

}  // namespace vexaline
