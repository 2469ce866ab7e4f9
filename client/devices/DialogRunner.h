#pragma once

#include <functional>

// Answers a modal editor in place of the operator. While a runner is installed for an editor class, its
// exec() hands the filled dialog to the runner (which types, clicks and returns the dialog's result) instead
// of running a modal loop; tests install one for the length of a test.
template <typename Dialog> class DialogRunner {
public:
  using Runner = std::function<int(Dialog &)>;

  explicit DialogRunner(Runner runner) : m_previous(std::move(slot())) { slot() = std::move(runner); }
  ~DialogRunner() { slot() = std::move(m_previous); }
  DialogRunner(const DialogRunner &) = delete;
  DialogRunner &operator=(const DialogRunner &) = delete;

  static const Runner &current() { return slot(); }

private:
  static Runner &slot() {
    static Runner runner;
    return runner;
  }
  Runner m_previous;
};
