#include "widgets/address_form.h"

#include <stdexcept>

namespace vexaline {

void EditAddressForm(Console&, TextList&, const Text&) {
    throw std::logic_error("EditAddressForm: not built yet");
}

}  // namespace vexaline
