/*
 * Defines the byte count that lists of every element type share, and instantiates the list for the
 * types below.
 */
#include "TUMB/List.h"

#include "TUMB/Shapes/GroupObject.h"
#include "TUMB/Simulator.h"

int32_t TUMB_MemoryCounter::m_nBytesAllocated = 0;

template class TUMB_List<int>;
template class TUMB_List<BVector>;
template class TUMB_List<TUMB_Joint*>;
template class TUMB_List<TUMB_Object*>;
template class TUMB_List<TUMB_OverlapInfo>;
template class TUMB_List<TUMB_SubObject>;
template class TUMB_List<TUMB_SweepItem>;
