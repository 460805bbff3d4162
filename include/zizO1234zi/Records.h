// Every record that crosses the library boundary.
#pragma once

#include "Concentration.h"
#include "GenRecords.h"
#include "PairRecords.h"
#include "PipeRecords.h"
#include "SatRecords.h"
#include "versionControl.h"
