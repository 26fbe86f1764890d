// The process environment: a variable's value by exact name.
#pragma once

#include <string>

namespace vexaline {

class Environment {
  public:
    virtual ~Environment() = default;
    virtual std::string Variable(const std::string& name) const = 0;  // empty when unset
};

class ProcessEnvironment final : public Environment {
  public:
    std::string Variable(const std::string& name) const override;
};

}  // namespace vexaline
