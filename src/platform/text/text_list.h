// A fixed-size list of texts numbered from 1, as LetterBody, AddressFields,
// ParagraphLines and LetterOutput are. An index outside the list is a
// programming error, never a silent write past its end.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/text.h"

namespace vexaline {

class TextList {
  public:
    explicit TextList(int capacity) : items_(static_cast<std::size_t>(capacity)) {}

    int Capacity() const { return static_cast<int>(items_.size()); }

    Text& operator[](int number) { return items_[Index(number)]; }
    const Text& operator[](int number) const { return items_[Index(number)]; }

    void ClearAll() {
        for (Text& item : items_) {
            item.clear();
        }
    }

  private:
    std::size_t Index(int number) const {
        if (number < 1 || number > Capacity()) {
            throw std::out_of_range("line " + std::to_string(number) + " of a list of " +
                                    std::to_string(Capacity()));
        }
        return static_cast<std::size_t>(number - 1);
    }

    std::vector<Text> items_;
};

}  // namespace vexaline
