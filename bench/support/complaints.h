#pragma once
// The message box of a benchmark run: nothing in a run should ask anything, so a question is
// printed (and answered at once) instead of waiting for a click.
#include "platform/messagebox.h"

#include <cstdio>

namespace quorvane::bench {

class Complaints : public IMessageBox {
public:
    explicit Complaints(int answer = AnsOK) : answer_(answer) {}
    using IMessageBox::show;
    int show(const MessageRequest& r) override {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return answer_;
    }

private:
    int answer_;
};

} // namespace quorvane::bench
