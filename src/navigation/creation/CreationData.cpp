/*
 * Reads the choices of the creation dialogs from JSON, checks them and supplies built-in ones when
 * that fails. Packaged calls Load, which reads the file and passes its bytes to Parse; Parse lets
 * one reader per section fill a local object and add to a shared list of problems. A single
 * problem rejects the whole file, so the readers may leave partial data behind. FormatSteps
 * decides which dialogs the file must have, and the name functions at the end translate between
 * Format values and their text.
 */
#include "navigation/creation/CreationData.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <set>

namespace VEXO::Navigation {

namespace {
using Format = CreationData::Format;

// Reads an integer that the file writes as a whole number; anything else is a problem.
bool ReadInt(const QJsonValue& value, int& out)
{
    // The output is written only for a whole number. 50 passes, while 2.5 is cast to 2, which no
    // longer equals 2.5.
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (d != static_cast<double>(static_cast<int>(d)))
        return false;
    out = static_cast<int>(d);
    return true;
}

void ReadDialogs(const QJsonValue& value, CreationData& read, QStringList& problems)
{
    if (!value.isObject()) {
        problems << QStringLiteral("\"formatDialogs\" missing");
        return;
    }
    const QJsonObject dialogs = value.toObject();
    for (auto step : CreationData::FormatSteps()) {
        const QString name = StateManager::StepName(step);
        // A missing key or a value that is not an array also gives an empty array, so the one test
        // below covers all three cases.
        const QJsonArray list = dialogs.value(name).toArray();
        if (list.isEmpty()) {
            problems << QStringLiteral("dialog %1 missing or empty").arg(name);
            continue;
        }
        std::vector<Format> formats;
        for (const QJsonValue& entry : list) {
            Format f;
            // The order matters: f has no value until FormatFromName succeeds, and the short
            // circuit keeps it from being read before that. NONE and FREE are refused even when
            // their names are known.
            if (!CreationData::FormatFromName(entry.toString(), f) || f == Format::NONE || f == Format::FREE)
                problems << QStringLiteral("dialog %1: %2 is not a format to choose").arg(name, entry.toString());
            else if (std::find(formats.begin(), formats.end(), f) != formats.end())
                problems << QStringLiteral("dialog %1: %2 listed twice").arg(name, entry.toString());
            else
                formats.push_back(f);
        }
        // The accepted formats are stored even if others were refused; Parse drops the whole
        // object in that case.
        read.formatDialogs[step] = std::move(formats);
    }
    // The first loop looks only at expected steps. This second pass reports extra keys, such as a
    // misspelt step or a step without a format dialog, which would otherwise go unnoticed.
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it) {
        const auto step = StateManager::StepFromName(it.key());
        const auto& steps = CreationData::FormatSteps();
        if (!step || std::find(steps.begin(), steps.end(), *step) == steps.end())
            problems << QStringLiteral("\"%1\" is not a format step").arg(it.key());
    }
}

void ReadSlider(const QJsonValue& value, CreationData& read, QStringList& problems)
{
    // A value that is not an object becomes an empty one, so the first ReadInt fails and the
    // message below covers that case too.
    const QJsonObject slider = value.toObject();
    CreationData::SliderRange range;
    if (!ReadInt(slider.value(QStringLiteral("min")), range.min) || !ReadInt(slider.value(QStringLiteral("max")), range.max)
        || !ReadInt(slider.value(QStringLiteral("start")), range.start)
        || !ReadInt(slider.value(QStringLiteral("step")), range.step)) {
        problems << QStringLiteral("\"caseSize\" needs whole numbers min, max, start and step");
        return;
    }
    // The panel-size formula is drawn from 400 to 1200; far outside it the sizes make no sense.
    if (range.min < 100 || range.max > 4000 || range.min >= range.max || range.start < range.min
        || range.start > range.max || range.step < 1)
        problems << QStringLiteral("\"caseSize\": need 100 <= min < max <= 4000, min <= start <= max, step >= 1");
    // The range is stored even when the check above added a problem, because Parse then discards
    // it. The defaults of SliderRange (400, 1200, 800, 50) pass every condition.
    read.caseSize = range;
}

void ReadPresets(const QJsonValue& value, CreationData& read, QStringList& problems)
{
    const QJsonArray list = value.toArray();
    if (list.isEmpty())
        problems << QStringLiteral("\"ratioPresets\" missing or empty");
    for (const QJsonValue& entry : list) {
        CreationData::RatioPresetValue preset;
        // An entry that is not an object turns into an empty one and is refused for its missing
        // width.
        const QJsonObject o = entry.toObject();
        if (!ReadInt(o.value(QStringLiteral("width")), preset.width) || !ReadInt(o.value(QStringLiteral("height")), preset.height)
            || preset.width < 1 || preset.height < 1 || preset.width > CreationData::MaxPresetSide
            || preset.height > CreationData::MaxPresetSide) {
            problems << QStringLiteral("ratio preset %1 needs width and height from 1 to %2")
                            .arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)))
                            .arg(CreationData::MaxPresetSide);
            continue;
        }
        // File order is kept, and repeated presets are accepted, unlike repeated numbers in
        // ReadPreCut.
        read.ratioPresets.push_back(preset);
    }
}

void ReadPreCut(const QJsonValue& value, CreationData& read, QStringList& problems)
{
    const QJsonArray list = value.toArray();
    if (list.isEmpty())
        problems << QStringLiteral("\"preCut\" missing or empty");
    std::set<int> seen;
    for (const QJsonValue& entry : list) {
        int n = 0;
        // The insert comes last, so only numbers in range are remembered. For [2, 2, 13] the first
        // 2 is kept, the second is refused as a repeat and 13 as above MaxPreCut, which makes two
        // problems.
        if (!ReadInt(entry, n) || n < 1 || n > CreationData::MaxPreCut || !seen.insert(n).second) {
            problems << QStringLiteral("pre-cut %1: need distinct panel counts from 1 to %2")
                            .arg(entry.toVariant().toString())
                            .arg(CreationData::MaxPreCut);
            continue;
        }
        read.preCut.push_back(n);
    }
}
} // namespace

const std::vector<CreationData::Step>& CreationData::FormatSteps()
{
    // A step added here becomes required in the data file, is accepted by the unknown-key check in
    // ReadDialogs, and needs its own list in Fallback.
    static const std::vector<Step> steps{Step::SHORT_FORMAT, Step::LONG_FORMAT, Step::ANY_FORMAT};
    return steps;
}

QString CreationData::PackagedPath()
{
    return Platform::DataFolder::PackagedDataPath() + QStringLiteral("/creation/creation.json");
}

Result CreationData::Load(const QString& path, CreationData& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Fail(QStringLiteral("ER_file_unreadable"), path + QStringLiteral(": ") + file.errorString());
    // A data file of the package is small; a huge one is not ours.
    constexpr qint64 cap = 1 << 20;
    // Reading one byte past the cap tells a file of exactly 1048576 bytes, which is accepted, from
    // a longer one, without loading all of it.
    const QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap)
        return Result::Fail(QStringLiteral("ER_file_unreadable"), path + QStringLiteral(": too large"));
    Result result = Parse(bytes, out);
    // Parse knows nothing of the file, so the path is put in front of its message here.
    if (!result)
        result.detail = path + QStringLiteral(": ") + result.detail;
    return result;
}

Result CreationData::Parse(const QByteArray& json, CreationData& out)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return Result::Fail(QStringLiteral("ER_file_unreadable"),
                            parse.error != QJsonParseError::NoError ? parse.errorString() : QStringLiteral("not an object"));
    const QJsonObject root = document.object();
    CreationData read;
    QStringList problems;
    // All four readers run before the list is tested, so one attempt reports the problems of every
    // section.
    ReadDialogs(root.value(QStringLiteral("formatDialogs")), read, problems);
    ReadSlider(root.value(QStringLiteral("caseSize")), read, problems);
    ReadPresets(root.value(QStringLiteral("ratioPresets")), read, problems);
    ReadPreCut(root.value(QStringLiteral("preCut")), read, problems);
    if (!problems.isEmpty())
        return Result::Fail(QStringLiteral("ER_file_unreadable"), problems.join(QStringLiteral("; ")));
    // The only write to the caller's object, reached when no reader complained.
    out = std::move(read);
    return Result::Ok();
}

CreationData CreationData::Fallback()
{
    // The slider is not set here: it keeps the defaults of SliderRange.
    CreationData data;
    data.formatDialogs[Step::SHORT_FORMAT] = {Format::MEME, Format::COMIC_STRIP, Format::YON_KOMA, Format::PORTRAIT_STRIP,
                                              Format::PORTRAIT};
    data.formatDialogs[Step::LONG_FORMAT] = {Format::BD_STRIP, Format::WAFFLE, Format::INFINITE_SCROLLER};
    data.formatDialogs[Step::ANY_FORMAT] = data.formatDialogs[Step::SHORT_FORMAT];
    // The short formats come first and the long ones follow, so ANY_FORMAT ends up with 5 + 3 = 8
    // entries. The loop reads one vector and appends to another, so its iterators stay valid.
    for (Format f : data.formatDialogs[Step::LONG_FORMAT])
        data.formatDialogs[Step::ANY_FORMAT].push_back(f);
    data.ratioPresets = {{1, 1}, {4, 3}, {3, 4}, {16, 9}};
    data.preCut = {1, 2, 3, 4};
    return data;
}

const CreationData& CreationData::Packaged()
{
    // Loaded on the first call and kept until the program ends, so the file is read once and a
    // failure is logged once. Later changes to the file have no effect on a running program.
    static const CreationData data = [] {
        CreationData read;
        if (Result r = Load(PackagedPath(), read); !r) {
            Log::Error(QStringLiteral("Creation dialogs: %1; using the built-in choices").arg(r.detail));
            return Fallback();
        }
        return read;
    }();
    return data;
}

const std::vector<CreationData::Format>& CreationData::FormatsOf(Step step) const
{
    // A step without a dialog gets this shared empty list, so the returned reference is valid in
    // both cases. A reference to a found list lives only as long as this object.
    static const std::vector<Format> none;
    const auto it = formatDialogs.find(step);
    return it == formatDialogs.end() ? none : it->second;
}

QString CreationData::FormatName(Format format)
{
    const auto& names = Serialization::EnumTraits<Format>::Names;
    const int i = static_cast<int>(format);
    // A value outside the table gives a null string instead of reading past its end.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? QString::fromLatin1(names[i]) : QString();
}

bool CreationData::FormatFromName(const QString& name, Format& format)
{
    const auto& names = Serialization::EnumTraits<Format>::Names;
    // The position in Names is the enum value, so the table must follow the enum's order from 0
    // without gaps. The comparison is case-sensitive, and format is left alone when nothing
    // matches.
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (name == QLatin1String(names[i])) {
            format = static_cast<Format>(i);
            return true;
        }
    return false;
}

} // namespace VEXO::Navigation
