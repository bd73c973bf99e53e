// Cases built in code for the project file tests, the fuzz seeds and docs/example.xml.
#pragma once

#include <string>

#include "model/SimulateData.h"

// Every record kind with every member set to a value other than its default, including values
// that are hard to write as text: -0, the smallest subnormal, 0.1 + 0.2, texts that fill their
// field, XML special characters, tabs, non-ASCII bytes, whitespace-only names. Worn garments share
// parts with defined garments and with each other.
void FillFullCase(CSimulateData& data);

// The case of docs/example.xml: three stages (rest at 20 °C, a walk at 5 °C, rest at 30 °C), a
// human model, a base layer and a jacket with a PCM fabric, worn over several segments, and the
// boundary records of six segments by three stages with the layers those garments give them.
void FillExampleCase(CSimulateData& data);

// Writes bytes to a file, replacing it; for tests that need a file of given content.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
