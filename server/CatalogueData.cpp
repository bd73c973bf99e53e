#include "server/CatalogueData.h"

#include <charconv>
#include <cmath>

namespace webdb {

namespace {

constexpr double CmPerInch = 2.54;

double Round1(double v)
{
    return std::round(v * 10) / 10;
}

// Weight from height and waist: a body-mass index near 21.5 (men) or 20.5 (women) for a waist of
// 0.42 x height, and 0.6 kg per centimetre of waist beyond it.
double EstimateWeightKg(double heightCm, double waistCm, int gender)
{
    double bmi = gender == 0 ? 21.5 : 20.5;
    double h = heightCm / 100;
    return Round1(bmi * h * h + (waistCm - 0.42 * heightCm) * 0.6);
}

std::string Sanitize(const std::string& text)
{
    std::string out;
    for (char c : text)
        out.push_back((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '-');
    return out;
}

const char* NationCode(const std::string& nation)
{
    if (nation == "China")
        return "CN";
    if (nation == "USA")
        return "US";
    if (nation == "UK")
        return "UK";
    if (nation == "Japan")
        return "JP";
    return "IT";
}

HumanModel Make(const std::string& nation, int gender, const std::string& sizeClass, const std::string& size,
                const std::string& age, double breast, double waist, double hip, double height)
{
    HumanModel m;
    m.gender = gender;
    m.nation = nation;
    m.sizeClass = sizeClass;
    m.size = size;
    m.age = age;
    m.breastCm = Round1(breast);
    m.waistCm = Round1(waist);
    m.hipCm = Round1(hip);
    m.heightCm = Round1(height);
    m.weightKg = EstimateWeightKg(height, waist, gender);
    m.id = std::string(NationCode(nation)) + (gender == 0 ? "-M-" : "-F-") + Sanitize(size);
    if (!age.empty())
        m.id += "-" + age;
    return m;
}

// Chinese sizes: height/chest with the body class from the chest-to-waist drop
// (men Y 17-22, A 12-16, B 7-11, C 2-6 cm; women Y 19-24, A 14-18, B 9-13, C 4-8 cm).
void AddChina(std::vector<HumanModel>& out)
{
    struct Class {
        const char* name;
        double drop, hipOverChest;
    };
    const Class men[] = {{"Y", 20, 2}, {"A", 14, 2.4}, {"B", 10, 4.8}, {"C", 4, 5.6}};
    const Class women[] = {{"Y", 22, 5.4}, {"A", 16, 6}, {"B", 11, 7.2}, {"C", 6, 9}};
    for (int step = 0; step < 5; ++step) {
        double height = 160 + 5 * step, chest = 80 + 4 * step;
        for (const Class& c : men) {
            std::string size = std::to_string(int(height)) + "/" + std::to_string(int(chest)) + c.name;
            out.push_back(
                Make("China", 0, c.name, size, "", chest, chest - c.drop, chest + c.hipOverChest, height));
        }
        height = 150 + 5 * step;
        chest = 76 + 4 * step;
        for (const Class& c : women) {
            std::string size = std::to_string(int(height)) + "/" + std::to_string(int(chest)) + c.name;
            out.push_back(
                Make("China", 1, c.name, size, "", chest, chest - c.drop, chest + c.hipOverChest, height));
        }
    }
}

// JIS-style sizes. Men: chest, body class by chest-to-waist drop, height code (3 = 160 cm, one
// code per 5 cm), written "92A5". Women: bust code (5 = 77 cm ... 15 = 92 cm), body class by hip,
// height P 150, R 158, T 166 cm, written "9AR".
void AddJapan(std::vector<HumanModel>& out)
{
    struct Man {
        const char* cls;
        double drop, hipOverChest;
        int chest, heightCode;
    };
    const Man men[] = {
        {"Y", 16, 2, 88, 5},  {"Y", 16, 2, 92, 6},  {"Y", 16, 2, 96, 6},  {"Y", 16, 2, 100, 7},
        {"A", 12, 4, 88, 4},  {"A", 12, 4, 92, 5},  {"A", 12, 4, 96, 6},  {"A", 12, 4, 100, 6},
        {"AB", 10, 5, 88, 4}, {"AB", 10, 5, 92, 5}, {"AB", 10, 5, 96, 5}, {"AB", 10, 5, 100, 6},
        {"B", 8, 6, 88, 3},   {"B", 8, 6, 92, 4},   {"B", 8, 6, 96, 5},   {"B", 8, 6, 100, 5}};
    for (const Man& m : men) {
        double height = 160 + 5 * (m.heightCode - 3);
        std::string size = std::to_string(m.chest) + m.cls + std::to_string(m.heightCode);
        out.push_back(
            Make("Japan", 0, m.cls, size, "", m.chest, m.chest - m.drop, m.chest + m.hipOverChest, height));
    }
    struct Woman {
        const char* cls;
        int code;
        char height;
    };
    const Woman women[] = {{"Y", 5, 'R'},   {"Y", 7, 'R'},   {"Y", 9, 'R'},  {"A", 5, 'P'},  {"A", 7, 'R'},
                           {"A", 9, 'R'},   {"A", 9, 'T'},   {"A", 11, 'R'}, {"A", 13, 'R'}, {"AB", 9, 'R'},
                           {"AB", 11, 'R'}, {"AB", 13, 'R'}, {"B", 11, 'R'}, {"B", 13, 'R'}, {"B", 15, 'R'}};
    for (const Woman& w : women) {
        int index = (w.code - 5) / 2;
        double bust = 77 + 3 * index;
        double hip = 87 + 2 * index, waist = 58 + 3 * index;
        std::string cls = w.cls;
        if (cls == "Y") {
            hip -= 4;
            waist -= 2;
        } else if (cls == "AB") {
            hip += 4;
            waist += 3;
        } else if (cls == "B") {
            hip += 8;
            waist += 6;
        }
        double height = w.height == 'P' ? 150 : w.height == 'R' ? 158 : 166;
        std::string size = std::to_string(w.code) + cls + w.height;
        out.push_back(Make("Japan", 1, cls, size, "", bust, waist, hip, height));
    }
}

// Men's sizes by chest girth in inches (USA, UK); the waist drop shrinks with age.
void AddChestInchMen(std::vector<HumanModel>& out, const std::string& nation, int firstInch, int lastInch,
                     const int ages[2], double youngDropIn, double olderDropIn)
{
    for (int inch = firstInch; inch <= lastInch; inch += 2)
        for (int a = 0; a < 2; ++a) {
            double chest = inch * CmPerInch;
            double waist = (inch - (a == 0 ? youngDropIn : olderDropIn)) * CmPerInch;
            double hip = chest + (a == 0 ? 1.0 : 1.5) * CmPerInch;
            double height = 170 + (inch - firstInch) * 1.0 + (a == 0 ? 3 : 0);
            out.push_back(Make(nation, 0, "", std::to_string(inch), std::to_string(ages[a]), chest, waist,
                               hip, height));
        }
}

void AddUsa(std::vector<HumanModel>& out)
{
    const int menAges[2] = {28, 52};
    AddChestInchMen(out, "USA", 36, 48, menAges, 6, 4);
    // Misses sizes 2 to 18: bust, waist and hip in inches.
    struct Size {
        int size;
        double bust, waist, hip;
    };
    const Size sizes[] = {{2, 32.5, 25, 35},  {4, 33.5, 26, 36},    {6, 34.5, 27, 37},
                          {8, 35.5, 28, 38},  {10, 36.5, 29, 39},   {12, 38, 30.5, 40.5},
                          {14, 39.5, 32, 42}, {16, 41, 33.5, 43.5}, {18, 42.5, 35, 45}};
    const int ages[2] = {26, 48};
    for (const Size& s : sizes)
        for (int a = 0; a < 2; ++a) {
            double waist = (s.waist + (a == 0 ? 0 : 1.5)) * CmPerInch;
            out.push_back(Make("USA", 1, "", std::to_string(s.size), std::to_string(ages[a]),
                               s.bust * CmPerInch, waist, s.hip * CmPerInch,
                               160 + s.size * 0.4 + (a == 0 ? 3 : 0)));
        }
}

void AddUk(std::vector<HumanModel>& out)
{
    const int menAges[2] = {30, 55};
    AddChestInchMen(out, "UK", 34, 46, menAges, 7, 5);
    // Dress sizes 6 to 20, centimetres.
    struct Size {
        int size;
        double bust, waist, hip;
    };
    const Size sizes[] = {{6, 78, 60, 83},        {8, 81.5, 63, 88.5},   {10, 86.5, 68, 93.5},
                          {12, 91.5, 73, 98.5},   {14, 96.5, 78, 103.5}, {16, 101.5, 83, 108.5},
                          {18, 106.5, 88, 113.5}, {20, 111.5, 93, 118.5}};
    const int ages[2] = {25, 50};
    for (const Size& s : sizes)
        for (int a = 0; a < 2; ++a)
            out.push_back(Make("UK", 1, "", std::to_string(s.size), std::to_string(ages[a]), s.bust,
                               s.waist + (a == 0 ? 0 : 3), s.hip, 158 + s.size * 0.3 + (a == 0 ? 3 : 0)));
}

// Italian sizes: men's size is half the chest girth in centimetres; women's 38 to 50 step by 4 cm.
void AddItaly(std::vector<HumanModel>& out)
{
    const int menAges[2] = {27, 50};
    for (int size = 44; size <= 56; size += 2)
        for (int a = 0; a < 2; ++a) {
            double chest = size * 2.0;
            out.push_back(Make("Italy", 0, "", std::to_string(size), std::to_string(menAges[a]), chest,
                               chest - (a == 0 ? 12 : 8), chest + 4,
                               168 + (size - 44) * 0.8 + (a == 0 ? 3 : 0)));
        }
    const int womenAges[2] = {25, 47};
    for (int size = 38; size <= 50; size += 2)
        for (int a = 0; a < 2; ++a) {
            int k = (size - 38) / 2;
            out.push_back(Make("Italy", 1, "", std::to_string(size), std::to_string(womenAges[a]), 78 + 4 * k,
                               60 + 4 * k + (a == 0 ? 0 : 3), 86 + 4 * k, 160 + k * 0.8 + (a == 0 ? 3 : 0)));
        }
}

GarmentDesign Design(int gender, int index, const char* code, const char* name, int layer,
                     std::array<double, 6> cover, unsigned color, GarmentShape shape)
{
    GarmentDesign d;
    d.gender = gender;
    d.number = "G" + std::to_string(gender + 1) + (index < 10 ? "0" : "") + std::to_string(index);
    d.code = code;
    d.name = name;
    d.layer = layer;
    d.cover = cover;
    d.color = color;
    d.shape = shape;
    return d;
}

} // namespace

std::vector<HumanModel> MakeHumanModels()
{
    std::vector<HumanModel> out;
    AddChina(out);
    AddUsa(out);
    AddUk(out);
    AddJapan(out);
    AddItaly(out);
    return out;
}

std::vector<GarmentDesign> MakeGarmentDesigns()
{
    using S = GarmentShape;
    auto shape = [](S::Kind kind) {
        S s;
        s.kind = kind;
        return s;
    };
    auto trunk = [](S s, double from, double to) {
        s.trunkFrom = from;
        s.trunkTo = to;
        return s;
    };
    auto arms = [](S s, double from, double to) {
        s.armFrom = from;
        s.armTo = to;
        return s;
    };
    auto legs = [](S s, double from, double to, bool skirt = false) {
        s.legFrom = from;
        s.legTo = to;
        s.skirt = skirt;
        return s;
    };
    auto flag = [](S s, bool hands, bool feet, double headTop, bool neck) {
        s.hands = hands;
        s.feet = feet;
        s.headTop = headTop;
        s.neck = neck;
        return s;
    };

    // Cover ratios: Head, Trunk, Legs, Arms, Hands, Feet.
    std::vector<GarmentDesign> out;
    for (int g = 0; g < 2; ++g) {
        const bool male = g == 0;
        int i = 1;
        out.push_back(Design(g, i++, "UPT", "Briefs", 1, {0, male ? 0.12 : 0.10, male ? 0.08 : 0.06, 0, 0, 0},
                             male ? 0x7F9CC4 : 0xE8A0B4,
                             legs(trunk(shape(S::Underpants), 0.84, 1), 0, 0.08)));
        if (male)
            out.push_back(Design(g, i++, "UST", "Undershirt", 1, {0, 0.75, 0, 0, 0, 0}, 0xC9CCD1,
                                 trunk(shape(S::Undershirt), 0.12, 0.92)));
        else
            out.push_back(Design(g, i++, "BRA", "Bra", 1, {0, 0.18, 0, 0, 0, 0}, 0xD46A8C,
                                 trunk(shape(S::Bra), 0.2, 0.36)));
        out.push_back(Design(g, i++, "THT", "Thermal top", 1, {0, 0.95, 0, 0.95, 0, 0},
                             male ? 0xB9A58A : 0xC9A9A0,
                             arms(trunk(shape(S::ThermalTop), 0.04, 0.96), 0, 1)));
        out.push_back(Design(g, i++, "THB", "Thermal bottom", 1, {0, 0.12, 0.95, 0, 0, 0},
                             male ? 0xB9A58A : 0xC9A9A0,
                             legs(trunk(shape(S::ThermalBottom), 0.84, 1), 0, 1)));
        out.push_back(Design(g, i++, "TSH", "T-shirt", 2,
                             {0, male ? 0.92 : 0.90, 0, male ? 0.30 : 0.25, 0, 0}, male ? 0x2B4C7E : 0xE06C5A,
                             arms(trunk(shape(S::TShirt), 0.04, 0.94), 0, male ? 0.32 : 0.26)));
        out.push_back(Design(g, i++, "SHT", male ? "Shirt" : "Blouse", 2, {0, 0.95, 0, 0.95, 0, 0},
                             male ? 0x7FA7D9 : 0x9C88C4, arms(trunk(shape(S::Shirt), 0.02, 0.97), 0, 1)));
        out.push_back(Design(g, i++, "SWT", "Sweater", 3, {0, 0.95, 0, 0.95, 0, 0},
                             male ? 0x8E2C3A : 0x2A8C8C,
                             arms(trunk(shape(S::Sweater), 0.03, 0.95), 0, 0.98)));
        out.push_back(Design(g, i++, "JKT", "Jacket", 4, {0, male ? 0.97 : 0.96, 0, male ? 0.97 : 0.96, 0, 0},
                             male ? 0x4D5B3A : 0x2F3E66, arms(trunk(shape(S::Jacket), 0, 1), 0, 1)));
        out.push_back(Design(g, i++, "COT", "Coat", 4, {0.05, 0.98, male ? 0.45 : 0.55, 0.98, 0, 0},
                             male ? 0xA87B4F : 0x7A2E3B,
                             legs(arms(trunk(shape(S::Coat), 0, 1), 0, 1), 0, male ? 0.5 : 0.58, true)));
        out.push_back(Design(g, i++, "TRS", "Trousers", 2, {0, 0.15, 0.97, 0, 0, 0},
                             male ? 0x3F4A59 : 0x333B4D, legs(trunk(shape(S::Trousers), 0.8, 1), 0, 1)));
        out.push_back(Design(g, i++, "SHO", "Shorts", 2, {0, male ? 0.15 : 0.14, male ? 0.35 : 0.30, 0, 0, 0},
                             male ? 0xC2A878 : 0x4A6FA5,
                             legs(trunk(shape(S::Shorts), 0.8, 1), 0, male ? 0.36 : 0.3)));
        if (!male) {
            out.push_back(Design(g, i++, "SKT", "Skirt", 2, {0, 0.12, 0.40, 0, 0, 0}, 0x5B3F8C,
                                 legs(trunk(shape(S::Skirt), 0.8, 1), 0, 0.45, true)));
            out.push_back(Design(g, i++, "DRS", "Dress", 2, {0, 0.90, 0.45, 0.10, 0, 0}, 0xC2185B,
                                 legs(arms(trunk(shape(S::Dress), 0.08, 1), 0, 0.12), 0, 0.5, true)));
        }
        out.push_back(Design(g, i++, "SCK", "Socks", 1, {0, 0, male ? 0.12 : 0.10, 0, 0, 0.92},
                             male ? 0x555A60 : 0x8A6E9E,
                             flag(legs(shape(S::Socks), 0.82, 1), false, true, 0, false)));
        out.push_back(Design(g, i++, "GLV", "Gloves", 3, {0, 0, 0, 0.05, 0.98, 0}, male ? 0x6B4226 : 0x3C3C46,
                             flag(arms(shape(S::Gloves), 0.93, 1), true, false, 0, false)));
        out.push_back(Design(g, i++, "HAT", "Knitted hat", 4, {0.35, 0, 0, 0, 0, 0},
                             male ? 0xC0392B : 0xE3A83B, flag(shape(S::Hat), false, false, 0.42, false)));
        out.push_back(Design(g, i++, "SCF", "Scarf", 4, {0.15, 0.08, 0, 0, 0, 0}, male ? 0x2C6E6A : 0xB03A5B,
                             flag(trunk(shape(S::Scarf), 0, 0.1), false, false, 0, true)));
    }
    return out;
}

std::string ProductId(const GarmentDesign& design, const HumanModel& model)
{
    return design.code + "-" + NationCode(model.nation) + (model.gender == 0 ? "-M-" : "-F-") +
           Sanitize(model.size);
}

std::string FormatNumber(double value)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Round1(value));
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

} // namespace webdb
