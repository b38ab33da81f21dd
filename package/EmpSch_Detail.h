#pragma once
// The component's entry header for a host: #include <EmpScheduleDetails/EmpSch_Detail.h>.
#include "control/EmpSch_Detail.h"
