// The power key pressed twice in a row from a running instrument: at every gap the instrument
// either reaches off or, when it was already off, switches on again; never a stuck state.
// Leans on the headless runner and the whole instrument logic.
#include <gtest/gtest.h>

#include <string>

#include "host/device_host.h"
#include "support/headless_fixture.h"

namespace {

enum class Ends { Off, On };

// Scripts that bring the running instrument to where the pair of power keys is pressed.
constexpr const char* kAtMainMenu = "key POWER\nwait 1500\nexpect MAIN MENU\n";
// MAIN MENU, HELP MENU, CABLE PARAMETER TESTS, the help page of RESISTANCE 2 WIRE.
constexpr const char* kOnHelpPage =
    "key POWER\nwait 1500\nkey DOWN DOWN DOWN DOWN ENTER ENTER DOWN ENTER\nexpect loop resistance\n";
// The WLAN screen's pretended one-second scan: the power keys arrive during its SleepMs.
constexpr const char* kWhileScanning =
    "key POWER\nwait 1500\nkey DOWN DOWN DOWN DOWN DOWN DOWN\ngap 0\nkey ENTER\nwait 100\n"
    "expect SCANNING NETWORKS\n";

void ExpectState(Ends want, const std::string& where) {
  if (want == Ends::Off) {
    EXPECT_EQ(GetPowerState(), PowerState::Off) << where;
    EXPECT_EQ(VisiblePage(), -1) << where;
  } else {
    EXPECT_EQ(GetPowerState(), PowerState::On) << where;
    EXPECT_EQ(VisiblePage(), 0) << where;
  }
}

TEST(PowerKey, APairOfPowerKeysEndsInADefinedState) {
  struct Case {
    const char* where;
    const char* prefix;
    int gapMs;
    // Off when the second key came while the power-off was under way (it never undoes it);
    // On when the instrument was already off and the second key switched it on.
    Ends afterPair;
  };
  const Case cases[] = {
      {"main menu", kAtMainMenu, 0, Ends::Off},
      {"main menu", kAtMainMenu, 50, Ends::On},
      {"main menu", kAtMainMenu, 150, Ends::On},
      {"main menu", kAtMainMenu, 350, Ends::On},
      {"main menu", kAtMainMenu, 1000, Ends::On},
      {"main menu", kAtMainMenu, 1600, Ends::On},
      {"help page", kOnHelpPage, 0, Ends::Off},
      {"help page", kOnHelpPage, 50, Ends::Off},
      {"help page", kOnHelpPage, 150, Ends::Off},
      {"help page", kOnHelpPage, 350, Ends::On},
      {"help page", kOnHelpPage, 1000, Ends::On},
      {"help page", kOnHelpPage, 1600, Ends::On},
      {"scanning", kWhileScanning, 0, Ends::Off},
      {"scanning", kWhileScanning, 50, Ends::Off},
      {"scanning", kWhileScanning, 150, Ends::Off},
      {"scanning", kWhileScanning, 350, Ends::Off},
      {"scanning", kWhileScanning, 1000, Ends::Off},
      {"scanning", kWhileScanning, 1600, Ends::On},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.where) + ", gap " + std::to_string(c.gapMs);
    const std::string pair =
        std::string(c.prefix) + "gap " + std::to_string(c.gapMs) + "\nkey POWER POWER\nwait 3000\n";
    std::string errors;
    ASSERT_EQ(RunScript(pair, &errors), kRunDone) << where << "\n" << errors;
    ExpectState(c.afterPair, where);
    // A third press turns the instrument the other way, and a running one shows its menu.
    const bool endsOn = c.afterPair == Ends::Off;
    const std::string third =
        pair + "gap 150\nkey POWER\nwait 1500\n" + (endsOn ? "expect MAIN MENU\n" : "");
    errors.clear();
    ASSERT_EQ(RunScript(third, &errors), kRunDone) << where << ", third press\n" << errors;
    ExpectState(endsOn ? Ends::On : Ends::Off, where + ", third press");
  }
}

TEST(PowerKey, PowerSwitchesOnAgainAsSoonAsTheInstrumentIsOff) {
  // Off from the main menu, then on again one tick later: the start-up picture and the menu.
  std::string errors;
  ASSERT_EQ(RunScript(std::string(kAtMainMenu) + "gap 50\nkey POWER POWER\nwait 1000\n"
                                                 "expect MAIN MENU\n",
                      &errors),
            kRunDone)
      << errors;
  ExpectState(Ends::On, "on after off");
}

TEST(PowerKey, AFurtherPowerKeyWhilePoweringOffRefillsTheUnwindingCodes) {
  ResetProgramState();
  SetPowerState(PowerState::On);
  PutKey(0);
  for (int i = 0; i < 20; ++i) GetKey();  // the screens took part of the codes
  PutKey(0);
  EXPECT_EQ(GetPowerState(), PowerState::PowerOffPending);
  EXPECT_EQ(KeyQueueCount(), 32);
  // A power key while switching on stays the one code it is.
  ResetProgramState();
  PutKey(0);
  PutKey(0);
  EXPECT_EQ(KeyQueueCount(), 1);
}

}  // namespace
