/*
 * Loads a receiver from a separately built library and connects it to a signal owned by this
 * executable, so that calls, disconnects and destruction cross the module boundary. Each test
 * deletes its receivers, or lets them delete themselves, before TearDown unloads the library that
 * holds their code.
 */
#include "CrossLibraryReceiver.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

using sigslot_test::Signal;

namespace {

class SignalCrossLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the symbols at load time, so a missing one fails here and not in the
        // middle of a test.
        handle = dlopen(SIGSLOT_RECEIVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        createReceiver = reinterpret_cast<CreateReceiverFunction>(dlsym(handle, "CreateReceiver"));
        ASSERT_NE(createReceiver, nullptr) << dlerror();
    }

    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no handle.
        if (handle != nullptr)
            dlclose(handle);
    }

    void* handle = nullptr;
    CreateReceiverFunction createReceiver = nullptr;
    int calls = 0;
};

TEST_F(SignalCrossLibrary, receiverFromAnotherLibraryIsCalledUntilItIsDestroyed)
{
    Signal signal;
    sigslot::has_slots<>* receiver = createReceiver(&signal, &calls, false);
    ASSERT_EQ(signal.connection_count(), 1U);

    signal(1, "", false);
    signal(2, "", false);
    EXPECT_EQ(calls, 2);

    delete receiver;
    EXPECT_EQ(signal.connection_count(), 0U);
    signal(3, "", false);
    EXPECT_EQ(calls, 2);
}

TEST_F(SignalCrossLibrary, signalDestroyedFirstIsNotTouchedByTheReceiver)
{
    auto signal = std::make_unique<Signal>();
    sigslot::has_slots<>* receiver = createReceiver(signal.get(), &calls, false);

    signal.reset();

    EXPECT_EQ(receiver->sender_count(), 0U);
    delete receiver;
}

TEST_F(SignalCrossLibrary, receiverDestroyingItselfInItsSlotIsDisconnected)
{
    Signal signal;
    int keptCalls = 0;
    sigslot::has_slots<>* kept = createReceiver(&signal, &keptCalls, false);
    // Both of these count into one variable and delete themselves on their first call, so two
    // emissions leave it at 2, while the kept receiver reaches 2 alone.
    createReceiver(&signal, &calls, true);
    createReceiver(&signal, &calls, true);

    signal(1, "", false);
    signal(2, "", false);

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(signal.connection_count(), 1U);
    delete kept;
}

} // namespace
