// The stored-results runner script in every offered language, and what its saves left in the
// non-volatile words after the power cycle: four results of three types and one user cable.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/param_memory.h"
#include "memory/result_store.h"
#include "support/headless_fixture.h"
#include "support/nv_dump.h"

namespace {

TEST(StoredResultsScript, RunsInEachOfferedLanguageAndLeavesItsSavesInTheWords) {
  for (int locale : {9, 25, 7, 16}) {
    SCOPED_TRACE("locale " + std::to_string(locale));
    const std::string dump = testing::TempDir() + "stored_results_" + std::to_string(locale) + ".nv";
    std::remove(dump.c_str());
    RunnerOptions options;
    options.localeId = locale;
    std::string errors;
    EXPECT_EQ(RunScript(ScriptForDump("stored_results.script", dump), &errors, options), kRunDone)
        << errors;
    const std::vector<uint16_t> nv = ReadDump(dump);
    ASSERT_EQ(nv.size(), static_cast<size_t>(kNvWordCount));
    // Two voltage results, a 2-wire resistance and a quick test, in the order saved.
    ASSERT_EQ(nv[kResultHeaderOffset], 4);
    const int16_t types[] = {11, 11, 105, 102};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(DumpedType(nv, i), types[i]) << "result " << i;
    // The first save after an empty store: 150 + 173 + 4 words (no cable snapshot).
    EXPECT_EQ(DumpedStart(nv, 1), 2887u);
    // The user cable: setup 0, named "U7", of type CABLE (126).
    EXPECT_EQ(nv[kSetupCountOffset], 1);
    EXPECT_EQ(nv[kSetupSlotsOffset], 'U' | '7' << 8);
    EXPECT_EQ(nv[kSetupSlotsOffset + 1], 0);
    EXPECT_EQ(nv[kSetupSlotsOffset + 11], 126);
    std::remove(dump.c_str());
  }
}

}  // namespace
