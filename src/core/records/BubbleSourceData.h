#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/TextArea.h"

#include <memory>

namespace VEXO::Serialization {

// The writable boxes of a speech-bubble picture.
class BubbleSourceData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.BubbleSourceData";
    static constexpr const char* XmlRoot = "Bubble";

    List<std::shared_ptr<TextArea>> fields;

    BubbleSourceData() = default;
    // Deep copy: a new list with a copy of each box; a missing list stays missing.
    static std::shared_ptr<BubbleSourceData> DeepCopy(const std::shared_ptr<BubbleSourceData>& source)
    {
        auto copy = std::make_shared<BubbleSourceData>();
        if (source && source->fields) {
            copy->fields.emplace();
            for (const auto& area : *source->fields)
                copy->fields->push_back(area ? std::make_shared<TextArea>(*area) : nullptr);
        }
        return copy;
    }

    template <class A>
    void Describe(A& a)
    {
        a.Field("fields", fields, {.xmlName = "Fields", .itemName = "Field"});
    }
};

} // namespace VEXO::Serialization
