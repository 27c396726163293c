#pragma once

#include "core/records/ColorData.h"
#include "core/records/FieldOptions.h"
#include "core/records/TextArea.h"
#include "core/records/TransformData.h"

#include <QString>

#include <memory>

namespace VEXO::Serialization {

// A text placed in a panel.
class TextData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.TextData";

    QString text = QStringLiteral("");
    QString font = QStringLiteral("Brushline");
    int fontSize = DefaultFontSize();
    int depth = 0;
    bool bold = false;
    bool emphasized = false; // underline
    bool italic = false;
    std::shared_ptr<ColorData> fontcolor = std::make_shared<ColorData>(0.f, 0.f, 0.f, 1.f);
    std::shared_ptr<ColorData> backgroundColor = std::make_shared<ColorData>(0.f, 0.f, 0.f, 0.f);
    QString itemId;
    Array<QString> linkedItemsIds;
    std::shared_ptr<TextArea> area; // box of the speech-bubble picture the text is fitted into
    float centerX = 0;              // centre of that box, percent of the bubble width from the left
    float centerY = 0;              // centre of that box, percent of the bubble height from the top
    int textAlign = 1;
    std::shared_ptr<TransformData> transform;

    TextData() = default;
    // Style copy: takes the font, style, size, alignment, centre and links, and shares the
    // colour records with `data`; the text, depth, id, box and placement are not copied.
    static TextData CopyStyle(const TextData& data);

    // 36 in the phone layout, else 20.
    static int DefaultFontSize();

    template <class A>
    void Describe(A& a)
    {
        a.Field("text", text);
        a.Field("font", font);
        a.Field("fontSize", fontSize);
        a.Field("depth", depth);
        a.Field("bold", bold);
        a.Field("emphasized", emphasized);
        a.Field("italic", italic);
        a.Field("fontcolor", fontcolor);
        a.Field("backgroundColor", backgroundColor);
        a.Field("itemId", itemId);
        a.Field("linkedItemsIds", linkedItemsIds);
        a.Field("area", area);
        a.Field("centerX", centerX);
        a.Field("centerY", centerY);
        a.Field("textAlign", textAlign);
        a.Field("transform", transform);
    }
};

} // namespace VEXO::Serialization
