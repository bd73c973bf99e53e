// The catalogue's contents: human models over each nation's size system and the garment designs
// with their cover ratios. Pure data and the rules that make it; the pictures come from Pictures.h.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace webdb {

inline const std::array<std::string, 5> Nations = {"China", "USA", "UK", "Japan", "Italy"};

struct HumanModel {
    std::string id;        // "CN-M-170-88A"
    int gender = 0;        // 0 male, 1 female
    std::string age;       // years; empty where the size system names a body class instead
    std::string nation;    // one of Nations
    std::string sizeClass; // body class (China "Y", "A", "B", "C"; Japan JIS classes); empty elsewhere
    std::string size;      // the size as the nation writes it: "170/88A", "92A5", "40", "12", "48"
    double breastCm = 0, waistCm = 0, hipCm = 0;
    double heightCm = 0, weightKg = 0;
};

// Body segments in the order of the cover-ratio answer.
enum CoverSegment { CoverHead = 0, CoverTrunk, CoverLegs, CoverArms, CoverHands, CoverFeet };

// How a garment lies on the body, for its pictures. Trunk fractions run from the neck (0) to the
// crotch (1); arm fractions from the shoulder (0) to the wrist (1); leg fractions from the crotch
// (0) to the ankle (1).
struct GarmentShape {
    enum Kind {
        Underpants,
        Undershirt,
        Bra,
        TShirt,
        Shirt,
        Sweater,
        Jacket,
        Coat,
        Trousers,
        Shorts,
        Skirt,
        Dress,
        Socks,
        Gloves,
        Hat,
        ThermalTop,
        ThermalBottom,
        Scarf
    } kind = TShirt;
    double trunkFrom = 0, trunkTo = 0; // trunk band covered; trunkTo 0 = none
    double armFrom = 0, armTo = 0;     // sleeve band; armTo 0 = none
    double legFrom = 0, legTo = 0;     // leg band covered; legTo 0 = none
    bool skirt = false;                // the leg band is one flared piece over both legs
    bool hands = false, feet = false;
    double headTop = 0; // share of the head covered from the crown
    bool neck = false;
};

struct GarmentDesign {
    std::string number;            // garment number, "G1104"
    std::string code;              // product code prefix, "TSH"
    std::string name;              // "T-shirt"
    int gender = 0;                // 0 male, 1 female
    int layer = 0;                 // 1 next to the skin ... 4 outermost; orders the garment lists
    std::array<double, 6> cover{}; // fractions in CoverSegment order
    unsigned color = 0;            // 0xRRGGBB
    GarmentShape shape;
};

std::vector<HumanModel> MakeHumanModels();
std::vector<GarmentDesign> MakeGarmentDesigns();

// The product identifier of a garment design made in the size of a human model: the design's
// code, the nation and gender, and the size with its separators replaced ("TSH-CN-M-170-88A").
std::string ProductId(const GarmentDesign& design, const HumanModel& model);

// "88", "101.6": the shortest decimal form of a measurement, as the answers carry it.
std::string FormatNumber(double value);

} // namespace webdb
