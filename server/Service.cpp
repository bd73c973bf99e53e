#include "server/Service.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "server/Catalogue.h"

namespace webdb {

namespace {

const std::string ThumbnailPrefix = "/ThumbFile/humanModel/";
const std::string ThumbnailSuffix = ".jpg";

// Keys of the garment picture requests and the picture each names; "garmentNo" alone asks for the
// cover ratios. The segment keys follow the cover-ratio order: Head, Trunk, Legs, Arms, Hands, Feet.
const std::pair<const char*, int> GarmentPictureKeys[] = {
    {"garmentNo1", PictureWorn},
    {"garmentNo2", PictureSegmentFirst + CoverHead},
    {"garmentNo3", PictureSegmentFirst + CoverTrunk},
    {"garmentNo4", PictureSegmentFirst + CoverLegs},
    {"garmentNo6", PictureSegmentFirst + CoverArms},
    {"garmentNo8", PictureSegmentFirst + CoverHands},
    {"garmentNo10", PictureSegmentFirst + CoverFeet},
};

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The first value of key, trimmed; none when the key is absent. Keys are case-sensitive.
std::optional<std::string> Param(const WebRequest& request, const char* key)
{
    auto it = request.params.find(key);
    if (it == request.params.end())
        return std::nullopt;
    return Trim(it->second);
}

std::optional<int> ParseGender(const std::optional<std::string>& text)
{
    if (text == "0")
        return 0;
    if (text == "1")
        return 1;
    return std::nullopt;
}

std::optional<double> ParseNumber(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (*begin == '+')
        ++begin;
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

WebResponse Text(std::string body)
{
    return {200, "text/plain; charset=utf-8", std::move(body)};
}

WebResponse NotFound()
{
    return {404, "text/plain; charset=utf-8", "Not Found"};
}

WebResponse PictureAnswer(const std::optional<Picture>& picture)
{
    if (!picture)
        return NotFound();
    return {200, picture->mime, picture->data};
}

// The human record: eleven fields, each followed by a comma; the second is "False" for a man.
std::string HumanRecordText(const HumanModel& m)
{
    const std::string fields[] = {m.id,
                                  m.gender == 0 ? "False" : "True",
                                  m.age,
                                  m.nation,
                                  m.sizeClass,
                                  m.size,
                                  FormatNumber(m.breastCm),
                                  FormatNumber(m.waistCm),
                                  FormatNumber(m.hipCm),
                                  FormatNumber(m.heightCm),
                                  FormatNumber(m.weightKg)};
    std::string out;
    for (const std::string& field : fields)
        out += field + ",";
    return out;
}

const char* IndexText =
    "tavora-webdb: the web database of Tavora\n"
    "\n"
    "GET Interface/Human_Item.aspx?gender=0|1&nation=N&breast=B&waist=W&hip=H   nearest human model\n"
    "GET Interface/Human_Item.aspx?id=ID                                        one human model\n"
    "GET ThumbFile/humanModel/ID.jpg                                            its thumbnail\n"
    "GET Interface/Garment-image.aspx?gender=G&nation=N&sizeClass=C&size=S      garments in a size\n"
    "GET Picture.aspx?productID=P                                               a garment's picture\n"
    "GET Interface/garment_pic.aspx?garmentNo=G                                 cover ratios\n"
    "GET Interface/garment_pic.aspx?garmentNo1=G                                the garment worn\n"
    "GET Interface/garment_pic.aspx?garmentNo2|3|4|6|8|10=G                     one segment's picture\n";

} // namespace

WebResponse WebDbService::Handle(const WebRequest& request) const noexcept
{
    try {
        if (request.targetLength > MaxTargetLength)
            return {414, "text/plain; charset=utf-8", "URI Too Long"};
        if (request.method != "GET" && request.method != "HEAD")
            return {405, "text/plain; charset=utf-8", "Method Not Allowed"};
        return Route(request);
    } catch (...) {
        // The cause (SQLite's text, say) stays inside: it tells a client about the server's
        // insides and nothing it could act on.
        return {500, "text/plain; charset=utf-8", "Internal Server Error"};
    }
}

WebResponse WebDbService::Route(const WebRequest& request) const
{
    const std::string& path = request.path;
    if (path == "/Interface/Human_Item.aspx")
        return Human(request);
    if (path == "/Interface/Garment-image.aspx")
        return GarmentList(request);
    if (path == "/Interface/garment_pic.aspx")
        return GarmentPic(request);
    if (path == "/Picture.aspx") {
        auto id = Param(request, "productID");
        return id ? PictureAnswer(catalogue_.ProductPicture(*id)) : NotFound();
    }
    if (path.size() > ThumbnailPrefix.size() + ThumbnailSuffix.size() && path.starts_with(ThumbnailPrefix) &&
        path.ends_with(ThumbnailSuffix)) {
        std::string id = path.substr(ThumbnailPrefix.size(),
                                     path.size() - ThumbnailPrefix.size() - ThumbnailSuffix.size());
        return PictureAnswer(catalogue_.Thumbnail(id));
    }
    if (path == "/")
        return Text(IndexText);
    return NotFound();
}

WebResponse WebDbService::Human(const WebRequest& request) const
{
    std::optional<HumanModel> model;
    if (auto id = Param(request, "id")) {
        model = catalogue_.HumanById(*id);
    } else {
        auto gender = ParseGender(Param(request, "gender"));
        auto nation = Param(request, "nation");
        auto breast = ParseNumber(Param(request, "breast"));
        auto waist = ParseNumber(Param(request, "waist"));
        auto hip = ParseNumber(Param(request, "hip"));
        if (gender && nation && breast && waist && hip)
            model = catalogue_.NearestHuman(*gender, *nation, *breast, *waist, *hip);
    }
    return Text(model ? HumanRecordText(*model) : NoRecordAnswer);
}

WebResponse WebDbService::GarmentList(const WebRequest& request) const
{
    auto gender = ParseGender(Param(request, "gender"));
    auto nation = Param(request, "nation");
    auto sizeClass = Param(request, "sizeClass");
    auto size = Param(request, "size");
    if (!gender || !nation || !sizeClass || !size)
        return Text(NoRecordAnswer);
    auto entries = catalogue_.GarmentList(*gender, *nation, *sizeClass, *size, MaxGarmentListRecords);
    if (entries.empty())
        return Text(NoRecordAnswer);
    std::string out;
    for (const GarmentListEntry& e : entries)
        out += e.productId + "," + e.garmentNumber + ";";
    return Text(out);
}

WebResponse WebDbService::GarmentPic(const WebRequest& request) const
{
    if (auto number = Param(request, "garmentNo")) {
        auto ratios = catalogue_.CoverRatios(*number);
        if (!ratios)
            return Text(NoRecordAnswer);
        // Six fractions with two decimals, comma-separated: "0.00,0.92,0.00,0.30,0.00,0.00;".
        std::string out;
        for (size_t k = 0; k < ratios->size(); ++k) {
            char buffer[32];
            auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, (*ratios)[k], std::chars_format::fixed, 2);
            if (ec != std::errc())
                throw std::runtime_error("a cover ratio cannot be printed");
            out += (k ? "," : "") + std::string(buffer, end);
        }
        return Text(out + ";");
    }
    for (const auto& [key, kind] : GarmentPictureKeys)
        if (auto number = Param(request, key))
            return PictureAnswer(catalogue_.GarmentPicture(*number, kind));
    return NotFound();
}

} // namespace webdb
