// SIGINT, SIGTERM and SIGHUP raised in the test process itself (the handler runs before raise returns), with
// objects that nest as the stages of a run do.
#include "core/platform/TerminationSignals.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>

#include <signal.h>

namespace BramoInstaller::Platform {
namespace {

using TestSupport::WaitUntil;

struct Receiver
{
    explicit Receiver(TerminationSignals& source)
    {
        QObject::connect(&source, &TerminationSignals::Received, &source,
                         [this](int number) { received.append(number); });
    }
    QList<int> received;
};

TEST(TerminationSignals, TheNewestObjectReceivesAndTheOneBeforeItAgainOnceItHasGone)
{
    TerminationSignals outer;
    ASSERT_TRUE(outer.IsActive());
    Receiver outerReceiver(outer);
    {
        TerminationSignals inner;
        ASSERT_TRUE(inner.IsActive());
        Receiver innerReceiver(inner);
        ASSERT_EQ(::raise(SIGINT), 0);
        EXPECT_TRUE(WaitUntil([&] { return !innerReceiver.received.isEmpty(); }));
        EXPECT_EQ(innerReceiver.received, QList<int>{SIGINT});
    }
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(WaitUntil([&] { return !outerReceiver.received.isEmpty(); }));
    EXPECT_EQ(outerReceiver.received, QList<int>{SIGTERM});
}

// What came while no stage listened is the next stage's, or the taker's that waits without an event loop.
TEST(TerminationSignals, SignalsThatNobodyTookWaitForTheNextObjectOrForTakeReceived)
{
    TerminationSignals outer;
    ASSERT_EQ(::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    {
        TerminationSignals stage;
        Receiver receiver(stage);
        EXPECT_TRUE(WaitUntil([&] { return !receiver.received.isEmpty(); }));
        EXPECT_EQ(receiver.received, QList<int>{SIGTERM});
    }
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    TerminationSignals taker;
    EXPECT_EQ(taker.TakeReceived(), (QList<int>{SIGINT, SIGTERM}));
    EXPECT_EQ(taker.TakeReceived(), QList<int>{});
}

TEST(TerminationSignals, AReceiverConnectedLaterGetsWhatCameBeforeIt)
{
    TerminationSignals interrupts;
    ASSERT_EQ(::raise(SIGINT), 0);
    QCoreApplication::processEvents();
    Receiver receiver(interrupts);
    EXPECT_TRUE(WaitUntil([&] { return !receiver.received.isEmpty(); }));
    EXPECT_EQ(receiver.received, QList<int>{SIGINT});
}

// A closed terminal (SIGHUP) is an interrupt like the other two; before, it ended the process.
TEST(TerminationSignals, AHangUpIsReceivedAsTheOtherInterruptsAre)
{
    TerminationSignals interrupts;
    Receiver receiver(interrupts);
    for (const int number : {SIGHUP, SIGINT, SIGTERM}) {
        ASSERT_EQ(::raise(number), 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return receiver.received.size() == 3; }));
    EXPECT_EQ(receiver.received, (QList<int>{SIGHUP, SIGINT, SIGTERM}));
}

TEST(TerminationSignals, TheDispositionsComeBackWhenTheLastObjectGoes)
{
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        TerminationSignals outer;
        TerminationSignals inner;
        struct sigaction during = {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after = {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
} // namespace BramoInstaller::Platform
