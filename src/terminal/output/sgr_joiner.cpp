#include "terminal/output/sgr_joiner.h"

#include <algorithm>

namespace vexaline {

namespace {

constexpr std::string_view kIntroducer = "\033[";
constexpr char kFinal = 'm';

// Whether the text is ESC [ parameters m with only digits and semicolons between.
bool IsSgr(std::string_view text) {
    if (text.size() < kIntroducer.size() + 1 || !text.starts_with(kIntroducer) ||
        text.back() != kFinal) {
        return false;
    }
    std::string_view parameters = text.substr(kIntroducer.size(), text.size() - 3);
    return std::all_of(parameters.begin(), parameters.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

std::string_view ParametersOf(std::string_view sgr) {
    return sgr.substr(kIntroducer.size(), sgr.size() - kIntroducer.size() - 1);
}

}  // namespace

void SgrJoiner::Add(std::string_view piece) {
    if (piece.empty()) {
        return;  // a capability the terminal lacks parts nothing
    }
    if (IsSgr(piece)) {
        std::string_view parameters = ParametersOf(piece);
        if (!holding_) {
            parameters_ = parameters;
            holding_ = true;
            return;
        }
        // An empty list means 0 (reset), but only while it stands alone.
        if (parameters_.empty()) {
            parameters_ = "0";
        }
        parameters_ += ';';
        parameters_ += parameters.empty() ? std::string_view("0") : parameters;
        return;
    }
    Finish();
    // A piece that ends in an SGR sequence (ESC ( B ESC [ m) sends its start and
    // holds the sequence back for what follows.
    std::size_t last = piece.rfind(kIntroducer);
    if (last != std::string_view::npos && last > 0 && IsSgr(piece.substr(last))) {
        out_ += piece.substr(0, last);
        Add(piece.substr(last));
        return;
    }
    out_ += piece;
}

void SgrJoiner::Finish() {
    if (!holding_) {
        return;
    }
    out_ += kIntroducer;
    out_ += parameters_;
    out_ += kFinal;
    parameters_.clear();
    holding_ = false;
}

}  // namespace vexaline
