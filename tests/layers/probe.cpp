// probe.cpp: one include, compiled with the include roots of one layer by the layer tests;
// whether it compiles says whether that layer may use the header. Leans on nothing else.
#include TRELAN_PROBE_HEADER
