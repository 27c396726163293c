#pragma once

#include "core/Result.h"
#include "core/records/ProjectData.h"
#include "navigation/StateManager.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace VEXO::Navigation {

// The choices the creation dialogs offer, read from the packaged "creation/creation.json" and
// checked: the formats of each format step, the panel-size slider, the ratio presets of the
// free format and the pre-cuts of a first page.
class CreationData {
public:
    using Format = Serialization::ProjectData::Format;
    using Step = StateManager::ProjectCreationStep;

    struct SliderRange {
        int min = 400;
        int max = 1200;
        int start = 800;
        int step = 50;
    };
    struct RatioPresetValue {
        int width = 1;
        int height = 1;
        bool operator==(const RatioPresetValue&) const = default;
    };

    // SHORT_FORMAT, LONG_FORMAT and ANY_FORMAT each list their formats in display order.
    std::map<Step, std::vector<Format>> formatDialogs;
    SliderRange caseSize;
    std::vector<RatioPresetValue> ratioPresets;
    std::vector<int> preCut;

    // The steps that show a format dialog.
    static const std::vector<Step>& FormatSteps();
    // Largest value a ratio preset or a pre-cut may hold.
    static constexpr int MaxPresetSide = 1024;
    static constexpr int MaxPreCut = 12;

    // On failure `out` is left as it was and the result says every problem found.
    static Result Load(const QString& path, CreationData& out);
    static Result Parse(const QByteArray& json, CreationData& out);
    static QString PackagedPath();
    // The packaged data, or the built-in choices (logged) when the file is broken.
    static const CreationData& Packaged();
    static CreationData Fallback();

    const std::vector<Format>& FormatsOf(Step step) const;
    // Format member names as the data file writes them ("COMIC_STRIP").
    static QString FormatName(Format format);
    static bool FormatFromName(const QString& name, Format& format);
};

} // namespace VEXO::Navigation
