/*
 * Gathers a bracketed paste that may arrive in pieces: after Open, Take collects bytes up to the
 * end marker, then TakeClosed hands over the text, or nothing if it exceeded kLongestPaste.
 */
#include "platform/terminal/paste_reader.h"

#include <utility>

namespace vexaline {

PasteReader::PasteReader(std::string endMarker) : endMarker_(std::move(endMarker)) {}

void PasteReader::Open() {
    open_ = true;
    closed_ = false;
    tooLong_ = false;
    bytes_.clear();
}

std::size_t PasteReader::Take(std::string_view bytes) {
    if (!open_) {
        return 0;
    }
    // The end marker may have begun in the bytes taken before.
    const std::size_t markerRest = endMarker_.size() - 1;
    const std::size_t before = bytes_.size();
    const std::size_t searchFrom = before > markerRest ? before - markerRest : 0;
    bytes_.append(bytes);
    std::size_t end = bytes_.find(endMarker_, searchFrom);
    if (end != std::string::npos) {
        open_ = false;
        closed_ = true;
        // Once bytes were trimmed, end is no longer the paste's length, so an earlier tooLong_
        // must stand.
        tooLong_ = tooLong_ || end > kLongestPaste;
        bytes_.resize(end);
        // Counts new bytes only: with 10 paste bytes and 3 of a 6-byte marker already held, 10 + 6
        // - 13 = 3.
        return end + endMarker_.size() - before;
    }
    // The extra markerRest allows for a marker begun right at the limit.
    if (tooLong_ || bytes_.size() > kLongestPaste + markerRest) {
        // Past the limit only the start of an end marker is worth keeping.
        tooLong_ = true;
        bytes_.erase(0, bytes_.size() - markerRest);
    }
    return bytes.size();
}

std::optional<std::string> PasteReader::TakeClosed() {
    bool whole = closed_ && !tooLong_;
    closed_ = false;
    tooLong_ = false;
    // Called before the marker came, this drops what was gathered.
    std::string bytes = std::exchange(bytes_, {});
    return whole ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

void PasteReader::GiveUp() {
    open_ = false;
    closed_ = false;
    tooLong_ = false;
    bytes_.clear();
}

}  // namespace vexaline
