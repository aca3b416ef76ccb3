#include "CrossLibraryReceiver.h"

namespace {

// Lives only in this library: its connection and invoker are instantiated
// here and called from the test executable.
class CountingReceiver : public sigslot::has_slots<>
{
public:
    CountingReceiver(int* calls, bool destroyOnCall) : calls_(calls), destroyOnCall_(destroyOnCall)
    {
    }

    void OnSignal(int, const std::string&, bool)
    {
        ++*calls_;
        if (destroyOnCall_)
            delete this;
    }

private:
    int* calls_;
    bool destroyOnCall_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) sigslot::has_slots<>*
CreateReceiver(sigslot_test::Signal* signal, int* calls, bool destroyOnCall)
{
    auto* receiver = new CountingReceiver(calls, destroyOnCall);
    signal->connect(receiver, &CountingReceiver::OnSignal);
    return receiver;
}
