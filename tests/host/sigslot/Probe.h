#pragma once

#include "host/sigslot/sigslot.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sigslot_test {

using Signal = sigslot::signal3<int, const std::string&, bool>;

// What a probe saw: its id for each call, in order.
using CallLog = std::vector<int>;

// A receiver that records each call and can run one action on its next call,
// to act on the signal from inside an emission.
class Probe : public sigslot::has_slots<>
{
public:
    Probe(int id, CallLog* log) : id_(id), log_(log) {}

    void OnSignal(int number, const std::string& text, bool flag)
    {
        log_->push_back(id_);
        lastNumber = number;
        lastText = text;
        lastFlag = flag;
        if (!nextAction_)
            return;
        // The action may destroy this probe, so nothing of it is touched afterwards.
        std::function<void()> action = std::move(nextAction_);
        nextAction_ = nullptr;
        action();
    }

    void RunOnNextCall(std::function<void()> action) { nextAction_ = std::move(action); }

    int id() const { return id_; }

    int lastNumber = 0;
    std::string lastText;
    bool lastFlag = false;

private:
    int id_;
    CallLog* log_;
    std::function<void()> nextAction_;
};

} // namespace sigslot_test
