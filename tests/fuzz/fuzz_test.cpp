#include "tests/fuzz/player.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace qvrtc::test {
namespace {

// Each script in faults/ once broke the engine, in one of these surroundings at least.
void PlayOldFaultsAndNewScripts(std::uint32_t firstSeed) {
    for (const auto& file : std::filesystem::directory_iterator(FUZZ_FAULTS))
        EXPECT_EQ(Play(ReadScript(FileContents(file.path().string()))).Fault, "") << file.path().filename();
    for (std::uint32_t seed = firstSeed; seed < firstSeed + 5; ++seed)
        EXPECT_EQ(Play(InventScript(seed)).Fault, "") << "seed " << seed;
}

TEST(Fuzz, LeavesDocumentsWhole) {
    PlayOldFaultsAndNewScripts(100);
}

TEST(FuzzNoPrinter, LeavesDocumentsWhole) {
    PlayOldFaultsAndNewScripts(200);
}

TEST(FuzzDbcs, LeavesDocumentsWhole) {
    PlayOldFaultsAndNewScripts(300);
}

// The Windows side of scripts/fuzz.py. A line of input asks for "invent SEED" or "replay"; the script is in a
// file either way, where a crash leaves it.
TEST(Fuzz, DISABLED_PlaysOnRequest) {
    constexpr char kScriptFile[] = "script.txt";
    for (std::string request; std::cin >> request;) {
        Script script;
        if (std::uint32_t seed = 0; request == "invent" && std::cin >> seed) {
            script = InventScript(seed);
            PutFile(kScriptFile, WriteScript(script));
        } else {
            script = ReadScript(FileContents(kScriptFile));
        }
        const Playback played = Play(script);
        std::printf("played %d %d %d %d %s\n", played.Inputs, played.InputsAccepted, played.OtherSteps,
                    script.IsSession ? played.OtherSteps : 0, played.Fault.c_str());
    }
}

} // namespace
} // namespace qvrtc::test
