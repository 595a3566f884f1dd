#pragma once
// The update guard: while the logic fills the editor's controls, no preview is computed and the
// controls' change handlers do nothing. Nested fills keep the guard up until the outer one ends.
namespace quorvane::ffeditor {

class FillGuard {
public:
    explicit FillGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FillGuard() { flag_ = was_; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace quorvane::ffeditor
