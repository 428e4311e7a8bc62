/*
 * Checks that an EngineWorker makes its engine once and lets go of its models on a thread other
 * than the caller's. The fake engine's unloaded callback notes the thread it runs on, and
 * UnloadSettings is tried both before and after load().
 */
#include "ocr/OcrEngineLoader.h"
#include "shell/EngineWorker.h"
#include "support/FakeOcrEngine.h"

#include <QThread>
#include <gtest/gtest.h>

namespace vardelto {

namespace {

TEST(EngineWorkerUnload, TheModelsAreReleasedOnTheEnginesThread) {
    QThread* releasedOn = nullptr;
    int made = 0;
    EngineWorker worker([&] {
        ++made;
        auto engine = std::make_unique<fake::FakeOcrEngine>();
        engine->unloaded = [&] { releasedOn = QThread::currentThread(); };
        return engine;
    });
    UnloadSettings(worker);
    EXPECT_EQ(made, 0) << "an engine never made is not made to be released";
    EXPECT_EQ(releasedOn, nullptr);

    worker.load();
    ASSERT_TRUE(worker.isLoaded());
    UnloadSettings(worker);
    EXPECT_FALSE(worker.isLoaded());
    ASSERT_NE(releasedOn, nullptr);
    EXPECT_NE(releasedOn, QThread::currentThread());
    // Loading after a release takes the engine already made, so the factory count stays at 1.
    worker.load();
    EXPECT_TRUE(worker.isLoaded());
    EXPECT_EQ(made, 1);
}

} // namespace

} // namespace vardelto
