// Member-by-member comparison of two cases for GoogleTest, written out by hand for every member so
// that it does not share a blind spot with the project formats it checks. Doubles and floats are
// compared bit for bit, texts over their whole field, pointers by the position they lead to, and
// shared garment parts by which garments share them.
#pragma once

#include "model/SimulateData.h"

void ExpectSameCase(const CSimulateData& expected, const CSimulateData& actual);
