// fault_result_pages.h: the result pages of the Murray, Küpfmüller and 3-point methods, the
// parameters the stored-setup view of a result shows, and the diagrams of the open-loop
// instruction. Leans on the measurement record and the layouts of the three screens.
#pragma once

#include <cstdint>

// The page of the record's type (112, 113 or 120): diagram, boxes, values and distances.
void DrawFaultLocationPage(int32_t mode);
// The page of the repeated Kuepfmueller types (114, 116): the statistics and the distances.
void DrawRepeatedKupfmullerPage(int32_t mode);

// Before the parameter list shows the setup of a stored result: the settings of the record's
// type become read-only or hidden; re-validating the parameters undoes it.
void MarkResultSetup();

// The diagram of a fault-location type under the open-loop instruction. Answers true when the
// page is complete and only the answer is to be waited for; false when the instruction is still
// to be shown, then with the switch picture at (*switchX, *switchY).
bool DrawOpenLoopDiagram(int32_t type, int32_t* switchX, int32_t* switchY);
