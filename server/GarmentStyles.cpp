#include "server/GarmentStyles.h"

#include <algorithm>

namespace webdb {

FlatPart Panel(Outline o, double tone)
{
    return Panel(std::vector<Outline>{std::move(o)}, tone);
}

FlatPart Panel(std::vector<Outline> withHoles, double tone)
{
    FlatPart part;
    part.outlines = std::move(withHoles);
    part.tone = tone;
    return part;
}

FlatPart Halves(Outline rightHalf, double tone)
{
    FlatPart part = Panel(std::move(rightHalf), tone);
    part.halves = true;
    return part;
}

FlatPart Patch(Outline o, double tone)
{
    FlatPart part = Panel(std::move(o), tone);
    part.type = FlatPart::Patch;
    return part;
}

FlatPart Seam(Outline o, double width, double tone)
{
    FlatPart part = Panel(std::move(o), tone);
    part.type = FlatPart::Seam;
    part.width = width;
    return part;
}

FlatPart Stitch(Outline o, double tone)
{
    FlatPart part = Seam(std::move(o), 0.8, tone);
    part.type = FlatPart::Stitch;
    return part;
}

FlatPart Button(double x, double y, double r, double tone)
{
    FlatPart part = Panel(Outline{M(x, y)}, tone);
    part.type = FlatPart::Button;
    part.width = r;
    return part;
}

FlatPart Ribs(Point a0, Point a1, Point b0, Point b1, int n, double tone)
{
    FlatPart part = Panel(Outline{M(a0.x, a0.y), L(a1.x, a1.y), L(b0.x, b0.y), L(b1.x, b1.y)}, tone);
    part.type = FlatPart::Ribs;
    part.count = n;
    return part;
}

FlatPart Mirrored(FlatPart part)
{
    part.mirrored = true;
    return part;
}

FlatPart Repeated(FlatPart part, int times, double dx, double dy)
{
    part.repeat = times;
    part.dx = dx;
    part.dy = dy;
    return part;
}

Outline EllipseOutline(double cx, double cy, double rx, double ry, bool reversed)
{
    return {{Step::Ellipse, {cx, cy, rx, ry, reversed ? -1.0 : 1.0}}};
}

Outline RoundRectOutline(double x0, double y0, double x1, double y1, double r)
{
    return {{Step::RoundRect, {x0, y0, x1, y1, r}}};
}

Outline CapsuleOutline(Point a, Point b, double r)
{
    return {{Step::Capsule, {a.x, a.y, b.x, b.y, r}}};
}

namespace {

using Cuffs = FlatShape::Cuffs;
using Neck = FlatShape::Neck;
using Front = FlatShape::Front;
using Hem = FlatShape::Hem;
using Legs = FlatShape::Legs;
using Trunk = WornShape::Trunk;
using WornNeck = WornShape::Neck;
using WornFront = WornShape::Front;
using K = GarmentShape::Kind;
using G = GarmentStyle::Genders;

// The cuts of the tops, in centimetres, fields in TopCut's order: the neck's half-width and front
// depth; the shoulder, armpit, waist and hem points (x, y); the tails' rise; the sleeve's length,
// angle (degrees) and half-width at the cuff, and the cuff band's length.
constexpr TopCut ThermalTopMale{7, 5, 21.5, 5, 23.5, 24, 23, 45, 23.5, 70, 0, 60, 14, 4, 5};
constexpr TopCut ThermalTopFemale{7, 5, 18, 4, 20.5, 21.5, 18, 40, 21.5, 63, 0, 54, 14, 3.6, 5};
constexpr TopCut TShirtMale{8, 7, 23, 5, 25, 25, 25, 45, 25.5, 70, 0, 17, 52, 7.5, 0};
constexpr TopCut TShirtFemale{8, 9, 19.5, 4, 22, 22.5, 20, 40, 23.5, 63, 0, 13, 52, 6.5, 0};
constexpr TopCut ShirtMale{7, 3, 23, 5, 25, 25, 25, 45, 25.5, 76, 6, 61, 19, 5, 7};
constexpr TopCut ShirtFemale{6.5, 3, 19.5, 4, 22, 22.5, 20, 40, 23.5, 69, 4, 54, 19, 4.5, 6};
constexpr TopCut SweaterMale{8, 5.5, 23.5, 5, 26, 26, 26, 45, 25, 70, 0, 59, 18, 5, 6};
constexpr TopCut SweaterFemale{8, 5.5, 20, 4, 23, 23.5, 21, 40, 23, 63, 0, 53, 18, 4.5, 6};
constexpr TopCut JacketMale{7.5, 7, 24, 5, 26.5, 26.5, 25.5, 45, 27, 76, 0, 61, 17, 6, 0};
constexpr TopCut JacketFemale{7.5, 7, 20.5, 4, 23.5, 24, 20.5, 40, 25, 69, 0, 54, 17, 5.2, 0};
constexpr TopCut CoatMale{7.5, 7, 24, 5, 26.5, 26.5, 25.8, 45, 29, 112, 0, 61, 17, 6, 0};
constexpr TopCut CoatFemale{7.5, 7, 20.5, 4, 23.5, 24, 20.8, 40, 33.5, 103, 0, 54, 17, 5.2, 0};
// Only the neck, shoulders, armholes and cap sleeves: the body below is the dress's own outline.
constexpr TopCut DressCut{7, 10, 14.5, 3, 18.5, 20, 0, 0, 0, 0, 0, 7, 62, 7.5, 0};

// A top of a kind in one cut, with the parts of its own.
FlatShape Top(FlatShape kind, const TopCut& cut, std::vector<FlatPart> parts = {})
{
    kind.cut = cut;
    kind.parts = std::move(parts);
    return kind;
}

// A jacket's two buttons, the pocket flaps at pocketY with the darts above them, the breast pocket.
std::vector<FlatPart> JacketParts(double pocketY)
{
    return {Button(0, 37, 1.25), Button(0, 49, 1.25),
            Mirrored(Panel({M(9, pocketY), L(20, pocketY), L(20, pocketY + 4.5), L(9, pocketY + 4.5)}, 1.03)),
            Mirrored(Seam({M(12.5, 27), L(13, pocketY)}, 0.7, 0.75)),
            Panel({M(10, 22.5), L(17.5, 21.5), L(17.5, 23.8), L(10, 24.8)}, 1.03)};
}

// Two cables down a sweater's front, from y 12 in steps of 5, and their edges down to bottom.
std::vector<FlatPart> Cables(int twists, double bottom)
{
    return {
        Mirrored(Repeated(Seam({M(6.4, 12), C(6.4, 14, 9.6, 15, 9.6, 17)}, 0.8, 0.7), twists, 0, 5)),
        Mirrored(Repeated(Seam({M(9.6, 12), C(9.6, 13.6, 8.6, 14.2, 8.2, 14.4)}, 0.8, 0.7), twists, 0, 5)),
        Mirrored(Seam({M(5, 11), L(5, bottom)}, 0.6, 0.8)),
        Mirrored(Seam({M(11, 11), L(11, bottom)}, 0.6, 0.8))};
}

std::vector<GarmentStyle> MakeStyles()
{
    std::vector<GarmentStyle> s;
    const WornShape shirtWorn{.ease = 1.3,
                              .cuffDepth = 0.022,
                              .neck = WornNeck::ShirtV,
                              .front = WornFront::Buttons,
                              .chestPocket = true};
    const WornShape jacketWorn{.ease = 2.6,
                               .neck = WornNeck::Notched,
                               .front = WornFront::Opening,
                               .pocketFlaps = true,
                               .hemLine = true};
    const WornShape coatWorn{
        .ease = 3.4, .straightSkirt = true, .neck = WornNeck::CoatV, .front = WornFront::DoubleButtons};
    const WornShape legsWorn{.ease = 1.3, .waistband = true, .fly = true};

    // ---- Next to the skin ----
    s.push_back({K::Underpants,
                 G::Male,
                 {.parts = {Halves({M(0, 0), L(25, 0), L(25.3, 12), C(20, 20, 10, 24, 7, 34), L(0, 34)}),
                            Panel(RoundRectOutline(-25.3, 0, 25.3, 5.5, 0.6), 0.8),
                            Seam({M(-24, 2.75), L(24, 2.75)}, 1.2, 1.2),
                            // the front pouch
                            Seam({M(-7, 5.5), C(-8, 15.5, -6, 26, 0, 29), C(6, 26, 8, 15.5, 7, 5.5)}, 0.9),
                            Seam({M(-6.7, 28), L(6.7, 28)}, 0.7, 0.78),
                            Mirrored(Stitch({M(24.4, 13.2), C(19.5, 20.5, 9.4, 23.5, 6.4, 33)}))}},
                 {.ease = 0.35, .waistband = true}});
    s.push_back(
        {K::Underpants,
         G::Female,
         {.parts = {Halves({M(0, 0), L(22, 0), L(22.3, 7), C(17, 15, 9, 21, 6, 31), L(0, 31)}),
                    Panel(RoundRectOutline(-22.3, 0, 22.3, 3, 0.6), 0.9),
                    // the small bow
                    Panel(EllipseOutline(-1.8, 3.8, 1.8, 1.1), 0.85),
                    Panel(EllipseOutline(1.8, 3.8, 1.8, 1.1), 0.85),
                    Panel(EllipseOutline(0, 3.8, 0.8, 0.8), 0.75), Seam({M(-5.7, 25), L(5.7, 25)}, 0.7, 0.78),
                    Mirrored(Stitch({M(21.4, 8.2), C(16.5, 15.5, 8.4, 20.5, 5.4, 30)}))}},
         {.ease = 0.35, .waistband = true}});
    // Armholes cut deep, straps over the shoulders and a scooped neck.
    s.push_back({K::Undershirt,
                 G::Both,
                 {.parts = {Panel({M(8.5, 0), C(8.5, 2.4, 4.675, 4, 0, 4), C(-4.675, 4, -8.5, 2.4, -8.5, 0),
                                   C(-8.5, 9, -5.5, 20, 0, 20), C(5.5, 20, 8.5, 9, 8.5, 0)},
                                  0.62),
                            Halves({M(0, 20), C(5.5, 20, 8.5, 9, 8.5, 0), L(14, 0), C(14, 10, 19, 26, 25, 28),
                                    C(25.4, 40, 25, 50, 25, 70), L(0, 70)}),
                            Mirrored(Stitch({M(1.4, 21.3), C(6.5, 21.1, 9.7, 9, 9.7, 0.6)})),
                            Mirrored(Stitch({M(12.8, 0.6), C(12.8, 10, 19, 24.6, 24.4, 26.8)})),
                            Stitch({M(-24.5, 68), L(24.5, 68)})}},
                 {.ease = 0.9, .trunk = Trunk::Straps}});
    s.push_back({K::Bra,
                 G::Both,
                 {.parts =
                      {// the straps behind, the band, then the cups
                       Mirrored(Seam({M(12.5, 4), C(12, -8, 14, -15, 18, -15), C(22, -15, 24, -6, 24, 16)},
                                     4.2, 0.5)),
                       Mirrored(Seam({M(12.5, 4), C(12, -8, 14, -15, 18, -15), C(22, -15, 24, -6, 24, 16)},
                                     2.6, 0.92)),
                       Mirrored(Panel(RoundRectOutline(11.6, -4, 14.8, -1.5, 0.4), 0.75)),
                       Panel({M(-26, 17), L(26, 17), L(26, 27), C(10, 28, -10, 28, -26, 27)}, 0.9),
                       Mirrored(Panel({M(1.2, 15), C(4, 8, 8, 3, 12.5, 3), C(18, 5, 23, 12, 24, 19),
                                       C(20, 24.5, 6, 25, 1.2, 21)})),
                       Mirrored(Seam({M(4.5, 11), C(9, 13, 14, 13, 22, 15)}, 0.7, 0.75)),
                       Mirrored(Stitch({M(2.6, 21), C(7, 23.2, 18, 22.8, 22.6, 19.3)})),
                       Panel(EllipseOutline(0, 16, 1.8, 1.4), 0.8)}},
                 {.ease = 0.35, .trunk = Trunk::Cups}});
    // A knitted top with a buttoned placket and a double-stitched hem, and its long legs.
    const FlatShape thermalTop{.top = true,
                               .cuffs = Cuffs::Ribbed,
                               .neck = Neck::Crew,
                               .neckBand = 2.6,
                               .front = Front::Placket,
                               .hem = Hem::DoubleStitch};
    const WornShape thermalTopWorn{
        .ease = 0.35, .cuffDepth = 0.02, .ribbedCuff = true, .neck = WornNeck::RibbedCrew, .ribbedHem = true};
    s.push_back({K::ThermalTop, G::Male, Top(thermalTop, ThermalTopMale), thermalTopWorn});
    s.push_back({K::ThermalTop, G::Female, Top(thermalTop, ThermalTopFemale), thermalTopWorn});
    s.push_back({K::ThermalBottom,
                 G::Male,
                 {.legs = Legs::Knitted, .bottom = {.band = 6, .hemOut = 13.5, .hemIn = 4.5, .bow = 2}},
                 {.ease = 0.35, .waistband = true}});
    s.push_back({K::ThermalBottom,
                 G::Female,
                 {.legs = Legs::Knitted,
                  .bottom = {.waistX = 19, .hipX = 25.5, .band = 6, .hemOut = 13.5, .hemIn = 4.5, .bow = 2}},
                 {.ease = 0.35, .waistband = true}});

    // ---- Tops ----
    const FlatShape tshirt{
        .top = true, .cuffs = Cuffs::Hem, .neck = Neck::Crew, .neckBand = 2, .hem = Hem::Stitch};
    s.push_back({K::TShirt, G::Male, Top(tshirt, TShirtMale), {.ease = 0.9, .neck = WornNeck::Crew}});
    s.push_back({K::TShirt, G::Female, Top(tshirt, TShirtFemale), {.ease = 0.9, .neck = WornNeck::Crew}});

    const FlatShape shirt{.top = true,
                          .cuffs = Cuffs::Buttoned,
                          .neck = Neck::ShirtCollar,
                          .front = Front::ButtonStand,
                          .hem = Hem::ShirtTail,
                          .yoke = true};
    s.push_back({K::Shirt, G::Male,
                 Top(shirt, ShirtMale,
                     {// the breast pocket
                      Panel({M(7.5, 21), L(16, 21), L(16, 30.5), L(11.75, 32.5), L(7.5, 30.5)}, 1.02),
                      Stitch({M(8.1, 22.6), L(15.4, 22.6)})}),
                 shirtWorn});
    s.push_back({K::Shirt, G::Female, Top(shirt, ShirtFemale), shirtWorn});

    // Two cables down the front: the knit that makes it a sweater at a glance.
    const FlatShape sweater{
        .top = true, .cuffs = Cuffs::Ribbed, .neck = Neck::Crew, .neckBand = 2.6, .hem = Hem::Ribbed};
    const WornShape sweaterWorn{
        .ease = 1.8, .cuffDepth = 0.02, .ribbedCuff = true, .neck = WornNeck::RibbedCrew, .ribbedHem = true};
    s.push_back({K::Sweater, G::Male, Top(sweater, SweaterMale, Cables(10, 63)), sweaterWorn});
    s.push_back({K::Sweater, G::Female, Top(sweater, SweaterFemale, Cables(8, 56)), sweaterWorn});

    // ---- Tailored: lapels over an open front ----
    const FlatShape tailored{
        .top = true, .cuffs = Cuffs::Tailored, .neck = Neck::Lapels, .front = Front::OpenEdge};
    s.push_back({K::Jacket, G::Male, Top(tailored, JacketMale, JacketParts(56)), jacketWorn});
    s.push_back({K::Jacket, G::Female, Top(tailored, JacketFemale, JacketParts(49)), jacketWorn});
    FlatShape coat = tailored;
    coat.lapelBreak = 34;
    coat.lapelPeak = 10.5;
    // double-breasted, the pockets, the hem's stitching
    s.push_back({K::Coat, G::Male,
                 Top(coat, CoatMale,
                     {Mirrored(Repeated(Button(6, 39, 1.3), 3, 0, 12)),
                      Mirrored(Panel({M(9.5, 59), L(21, 58), L(21.5, 64), L(10, 65)}, 1.03)),
                      Mirrored(Stitch({M(10.5, 59.9), L(20.3, 59)})), Stitch({M(-28, 109.5), L(28, 109.5)})}),
                 coatWorn});
    // double-breasted, belted with a buckle, the pockets, the hem's stitching
    WornShape beltedCoatWorn = coatWorn;
    beltedCoatWorn.belt = true;
    s.push_back(
        {K::Coat, G::Female,
         Top(coat, CoatFemale,
             {Mirrored(Repeated(Button(6, 39, 1.3), 3, 0, 9)),
              Panel(RoundRectOutline(-21.4, 38.4, 21.4, 43.6, 0.8), 0.9),
              Panel(RoundRectOutline(-3, 37.4, 3, 44.6, 0.8), 0.7),
              Panel(RoundRectOutline(-1.8, 38.6, 1.8, 43.4, 0.5), 0.9),
              Mirrored(Stitch({M(3.5, 39.4), L(19.8, 39.4)})),
              Mirrored(Panel({M(9.5, 52), L(21, 51), L(21.5, 57), L(10, 58)}, 1.03)),
              Mirrored(Stitch({M(10.5, 52.9), L(20.3, 52)})), Stitch({M(-32.5, 100.5), L(32.5, 100.5)})}),
         beltedCoatWorn});

    // ---- Legs ----
    s.push_back({K::Trousers, G::Male, {.legs = Legs::Tailored}, legsWorn});
    s.push_back(
        {K::Trousers, G::Female, {.legs = Legs::Tailored, .bottom = {.waistX = 19, .hipX = 25.5}}, legsWorn});
    s.push_back({K::Shorts,
                 G::Male,
                 {.legs = Legs::Tailored,
                  .bottom = {.crotchY = 31, .length = 46, .hemOut = 27.5, .hemIn = 2.2, .shorts = true}},
                 legsWorn});
    s.push_back({K::Shorts,
                 G::Female,
                 {.legs = Legs::Tailored,
                  .bottom = {.waistX = 19,
                             .hipX = 25.5,
                             .crotchY = 31,
                             .length = 40,
                             .hemOut = 28,
                             .hemIn = 2.2,
                             .shorts = true}},
                 legsWorn});
    s.push_back(
        {K::Skirt,
         G::Both,
         {.parts = {Halves({M(0, 0), L(17, 0), C(21, 15, 30, 40, 33, 58), C(20, 60.2, 10, 60.6, 0, 60.6)}),
                    Panel(RoundRectOutline(-17.3, 0, 17.3, 5, 0.5), 0.9),
                    Mirrored(Seam({M(6, 5), L(11, 59.8)}, 0.8, 0.72)),
                    Mirrored(Seam({M(12.5, 5), L(23, 58.8)}, 0.8, 0.72)),
                    Stitch({M(-31.5, 56.2), C(-20, 58.2, -10, 58.6, 0, 58.6),
                            C(10, 58.6, 20, 58.2, 31.5, 56.2)}),
                    Button(14, 2.5, 0.9)}},
         {.ease = 1.3, .waistband = true}});
    // Cap sleeves, a scooped neck, a waistband and a flared skirt with its seams and darts.
    s.push_back(
        {K::Dress,
         G::Both,
         {.cut = DressCut,
          .cuffs = Cuffs::Hem,
          .neck = Neck::Scoop,
          .parts = {Halves({M(0, 10), C(3.85, 10, 7, 6, 7, 0), L(14.5, 3), C(15.1, 9, 17.5, 14, 18.5, 20),
                            C(18.5, 27, 15.5, 31, 15.5, 38), C(18, 56, 33, 70, 37, 100),
                            C(25, 103, 12, 103.5, 0, 103.5)}),
                    Panel(RoundRectOutline(-16, 36.4, 16, 41, 0.6), 0.82),
                    Mirrored(Seam({M(5, 42), L(10, 102.8)}, 0.8, 0.75)),
                    Mirrored(Seam({M(11, 42), L(24, 101.2)}, 0.8, 0.75)),
                    Mirrored(Seam({M(8, 16), C(8.5, 24, 8, 30, 8, 36.4)}, 0.6, 0.78)),
                    Stitch({M(5.9, 0.5), C(5.9, 6, 3.5, 8.8, 0, 8.8), C(-3.5, 8.8, -5.9, 6, -5.9, 0.5)})}},
         {.ease = 1.3, .neck = WornNeck::Crew, .waistSeam = true}});

    // ---- Hands, feet, head, neck ----
    // One sock, its foot to the right: the leg, the heel and toe knitted in a darker yarn, the
    // ribbed cuff; the second sock behind it.
    s.push_back(
        {K::Socks,
         G::Both,
         {.parts = {Panel({M(0, 0), L(13, 0), L(13.2, 25), C(14, 28.5, 20, 29, 27, 29.5),
                           C(34, 30, 36, 33, 36, 36.5), C(36, 40.5, 33, 42, 28, 42), L(9, 42),
                           C(2.5, 42, -0.5, 38, -0.4, 32), L(0, 0)}),
                    Patch({M(-0.4, 31), C(-0.5, 38, 2.5, 42, 9, 42), C(10.5, 37, 6, 32, -0.4, 29.5)}, 0.82),
                    Patch({M(29, 29.6), C(34, 30, 36, 33, 36, 36.5), C(36, 40.5, 33, 42, 28, 42),
                           C(30.6, 38, 30.6, 33.5, 29, 29.6)},
                          0.82),
                    Panel(RoundRectOutline(-0.1, 0, 13.1, 7, 0.5), 0.92),
                    Ribs({0, 0}, {13, 0}, {0, 7}, {13, 7}, 8, 0.78)},
          .copies = {{.dx = 17, .dy = -5, .tone = 0.9}, {}}},
         {.ease = 0.35, .sockCuff = true}});
    // One glove, back of the hand, thumb to the left: fingers, thumb, hand, ribbed cuff and the
    // three lines of stitching on the back; the other glove mirrored beside it.
    s.push_back({K::Gloves,
                 G::Both,
                 {.parts = {Panel(CapsuleOutline({2.4, 24}, {2.4, 8.05}, 2.05)),
                            Panel(CapsuleOutline({6.7, 24}, {6.7, 5.05}, 2.05)),
                            Panel(CapsuleOutline({11, 24}, {11, 6.55}, 2.05)),
                            Panel(CapsuleOutline({15.3, 24}, {15.3, 11.05}, 2.05)),
                            Panel(CapsuleOutline({1.5, 33}, {-6.5, 19}, 2.5)),
                            Panel({M(0.2, 22), C(4, 21, 14, 21, 19, 22.5), C(19.6, 30, 19.2, 37, 18, 44),
                                   L(1, 44), C(0.3, 37, -0.6, 28, 0.2, 22)}),
                            Panel(RoundRectOutline(0.2, 43, 18.8, 53, 0.8), 0.9),
                            Ribs({0.2, 43}, {18.8, 43}, {0.2, 53}, {18.8, 53}, 9, 0.76),
                            Stitch({M(5.5, 24.5), L(5.09, 38)}), Stitch({M(9.6, 24.5), L(9.6, 38)}),
                            Stitch({M(13.7, 24.5), L(14.11, 38)})},
                  .copies = {{}, {.dx = 43.5, .mirrored = true}}},
                 {.ease = 0.9}});
    // The crown with its seams, the folded ribbed cuff and a pompom with a fluffy edge.
    s.push_back({K::Hat,
                 G::Both,
                 {.parts = {Halves({M(0, 0), C(12, 0, 21, 9, 21.5, 30), L(0, 30)}),
                            Mirrored(Seam({M(18.9, 30), Q(16.8, 12, 3.5, 2)}, 0.7, 0.8)),
                            Mirrored(Seam({M(9.45, 30), Q(8.4, 12, 1.75, 2)}, 0.7, 0.8)),
                            Seam({M(0, 30), L(0, 2)}, 0.7, 0.8),
                            Panel(RoundRectOutline(-23.5, 27, 23.5, 41, 1.5), 0.9),
                            Ribs({-23.5, 27}, {23.5, 27}, {-23.5, 41}, {23.5, 41}, 20, 0.74),
                            Panel({{Step::Wavy, {0, -4, 7.5, 0.4, 16}}}, 1.06)}},
                 {.ease = 1.3}});
    // The loop round the neck (its back half seen from inside), its folds, the two hanging ends
    // with fringes and woven stripes, then the knot.
    s.push_back(
        {K::Scarf,
         G::Both,
         {.parts = {Panel({EllipseOutline(0, 10, 25, 10.5), EllipseOutline(0, 9.5, 16, 5.2, true)}, 0.78),
                    Panel({M(-25, 10), C(-25, 24, 25, 24, 25, 10), C(20, 10.5, 16, 10.5, 16, 9.5),
                           C(16, 17, -16, 17, -16, 9.5), C(-16, 10.5, -20, 10.5, -25, 10)}),
                    Mirrored(Seam({M(16.15, 12.5), Q(19, 15, 19.95, 15.5)}, 0.7, 0.78)),
                    Mirrored(Seam({M(7.65, 15.5), Q(9, 15, 9.45, 18.5)}, 0.7, 0.78)),
                    Repeated(Seam({M(-14.4, 70), L(-14.2, 75)}, 1.1, 0.8), 8, 1.4, 0),
                    Panel({M(-12, 18), L(-1, 18), L(-4, 70), L(-15, 70)}, 0.92),
                    Patch({M(-14.365, 59), L(-3.365, 59), L(-3.492, 61.2), L(-14.492, 61.2)}, 0.72),
                    Patch({M(-14.625, 63.5), L(-3.625, 63.5), L(-3.752, 65.7), L(-14.752, 65.7)}, 0.72),
                    Repeated(Seam({M(4.6, 64), L(4.8, 69)}, 1.1, 0.8), 8, 1.4, 0),
                    Panel({M(0, 18), L(11, 18), L(15, 64), L(4, 64)}),
                    Patch({M(3.043, 53), L(14.043, 53), L(14.235, 55.2), L(3.235, 55.2)}, 0.8),
                    Patch({M(3.435, 57.5), L(14.435, 57.5), L(14.626, 59.7), L(3.626, 59.7)}, 0.8),
                    Panel(RoundRectOutline(-8, 13, 5.5, 22, 3.5), 0.96),
                    Seam({M(-4, 14), L(-3, 21)}, 0.6, 0.75), Seam({M(1.5, 14), L(2, 21)}, 0.6, 0.75)}},
         {.ease = 1.8, .trunk = Trunk::None}});
    return s;
}

} // namespace

const GarmentStyle& StyleOf(GarmentShape::Kind kind, bool female)
{
    static const std::vector<GarmentStyle> styles = MakeStyles();
    const G gender = female ? G::Female : G::Male;
    auto it = std::find_if(styles.begin(), styles.end(), [&](const GarmentStyle& s) {
        return s.kind == kind && (s.genders == G::Both || s.genders == gender);
    });
    if (it == styles.end()) // a kind made for one gender only, drawn for the other
        it =
            std::find_if(styles.begin(), styles.end(), [&](const GarmentStyle& s) { return s.kind == kind; });
    // A kind the table does not know yet: drawn worn as a plain layer over what it covers, with
    // no flat drawing.
    static const GarmentStyle plain{};
    return it != styles.end() ? *it : plain;
}

} // namespace webdb
