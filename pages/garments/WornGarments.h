// What the garment page's "Finish" makes of the garment covers: the garment worn on each body
// segment of every stage, its microclimate values and the fabric layers of the segment's
// boundary records.
#pragma once

#include <array>
#include <string>

#include "model/Records.h"

class CSimulateData;

// Per segment: the names of the garments that cover it (cover ratio above 0), in the order of
// GarmentCovers, each followed by ";". Empty for a segment that no garment covers.
std::array<std::string, SegmentCount> SegmentCombinations(const CSimulateData& data);

// Microclimate value written for each of the N + 1 air gaps of a segment wearing N fabrics.
inline constexpr double InitialMicroclimate = 0.1;

// The layer boundary values of a fabric layer that the garment page dresses.
LayerBoundaryType DressedLayer(int32_t fabricIndex);

// Every stage's segments turn bare; then, while Garments is not empty, WornGarments is rebuilt:
// one "NewGarment<s>" per distinct combination, shared by segments with the same one. Its
// fabrics run from the skin outwards: garments in cover order (innermost first), and within a
// garment Lining, InnerLayer, Shell. Each covered segment of every stage gets N + 1 microclimate
// values, and its boundary records the same N layers; bare segments get neither.
void DressSegments(CSimulateData& data);
