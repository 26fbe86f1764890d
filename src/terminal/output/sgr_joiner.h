// Joins the attribute strings of one attribute change into as few control
// sequences as possible: neighbouring ANSI select-graphic-rendition
// sequences (ESC [ parameters m) become one, as ESC [ 93 m ESC [ 41 m becomes
// ESC [ 93;41 m. Anything else is sent as the terminal's entry gives it.
#pragma once

#include <string>
#include <string_view>

namespace vexaline {

class SgrJoiner {
  public:
    explicit SgrJoiner(std::string& out) : out_(out) {}
    SgrJoiner(const SgrJoiner&) = delete;
    SgrJoiner& operator=(const SgrJoiner&) = delete;
    ~SgrJoiner() { Finish(); }

    void Add(std::string_view piece);
    // Sends what is still held back; later pieces start afresh.
    void Finish();

  private:
    std::string& out_;
    std::string parameters_;  // of the sequence held back, without ESC [ and m
    bool holding_ = false;
};

}  // namespace vexaline
