// cable_plant.h: the simulated cable plant: the circuit of each measurement on the cable of a
// scenario, what its terminals read, and the sample source that answers from it. Leans on
// cable_scenario, the sample source and the temperature model of wire_resistance.
#pragma once

#include <cstdint>

#include "meas/cable_scenario.h"
#include "meas/sample_source.h"

// How a measurement leaves the far ends: open, joined by the user, or joined and earthed
// (resistance 2 wire & ground). The scenario's far-end rule may overrule it.
enum class FarEnds : int8_t { kOpen, kJoined, kJoinedEarthed };

// What the circuit around the pair holds beside the cable: the far ends and whether the
// loop-closing slave makes the far joint (through its own leads) instead of a bare joint.
struct PlantSetup {
  FarEnds farEnds = FarEnds::kOpen;
  bool slave = false;
};

// The terminals of the instrument, behind its test leads.
enum PlantTerminal : int8_t { kTermA = 1, kTermB = 2, kTermE = 4 };

// The resistance between the terminal sets hot and cold (bit masks of PlantTerminal; the
// terminals in neither float), ohm; above 1e15 for no connection.
double PlantResistance(const CableScenario& s, const PlantSetup& setup, int hot, int cold);

// The insulation resistance that an insulation step of base mode 117..121 reads: B_A a
// against b (E held at b's potential), E_A a against E (b held at a's potential, so that only
// a's own paths count), E_B likewise, EB_A a against b and E together, EA_B b against a and E.
double PlantInsulationOhm(const CableScenario& s, const PlantSetup& setup, int32_t baseMode);

// With terminals a and b held at 0 V and volts on E: the currents out of the cable into a and
// into b, A (the bridge and Küpfmüller circuits; the detector at balance holds a and b at one
// potential).
struct PlantCurrents {
  double a = 0;
  double b = 0;
};
PlantCurrents PlantFaultCurrents(const CableScenario& s, const PlantSetup& setup, double volts);

// The Murray bridge at balance: M = 2 Ib / (Ia + Ib), the share of the loop in front of the a
// arm, with the far ends joined.
double PlantBridgeRatio(const CableScenario& s, bool slave);

// Which capacitance: a against b with ground floating (mutual); each wire while both are
// driven against E (the balance and interruption step); one wire against the other wire and
// E; one wire against E with the other wire open; the three partial capacitances (a-b,
// a-ground, b-ground) of the three-pole measurement.
enum class PlantCapacitance : int8_t {
  kMutual,
  kWireA,
  kWireB,
  kWireAToBE,
  kWireBToAE,
  kWireAOnly,
  kWireBOnly,
  kPartialAB,
  kPartialA,
  kPartialB,
};
// F, from the per-km values over the length of wire that hangs on the terminals.
double PlantCapacitanceF(const CableScenario& s, FarEnds farEnds, PlantCapacitance which);

// One wire's resistance at the cable temperature from position from to to (m), coils included.
double PlantWireResistance(const CableScenario& s, double fromM, double toM);

// The temperature probe's reading, C.
float PlantProbeTemperature(const CableScenario& s);

// The far ends a measurement gets: FarEnds asked, unless the scenario keeps them joined or open.
FarEnds PlantFarEnds(const CableScenario& s, FarEnds asked);

// The seeded spread: reading × (1 + relative × a normal variate), the same run after run.
float PlantNoisy(float reading);

// The scenario in use: nullptr for the demo readings. Installing copies it and puts the plant's
// sample source in place (nullptr the demo source), and starts the noise from its seed.
void InstallCableScenario(const CableScenario* scenario);
const CableScenario* ActiveCableScenario();
SampleSource& CablePlantSampleSource();
