/*
 * Records a project's settings and the ids of its pages and characters, with the loaded pages
 * alongside. Describe passes these fields to an archive but marks pages as skipped in XML, so
 * project.xml refers to pages only through pagesId. The two EnumTraits specialisations supply the
 * names under which projectType and format are written, and must stay in step with the enums.
 */
#pragma once

#include "core/records/FieldOptions.h"
#include "core/records/PageData.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

// One project, stored as "project.xml".
class ProjectData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.ProjectData";
    static constexpr const char* XmlRoot = "Project";

    // Values double as indexes into the Names table below, so they must run from 0 without gaps; a
    // new member needs a name at the same place there.
    enum class ProjectType { NONE = 0, SHORT = 1, LONG = 2, FREE = 3, DISCOVER = 4, EXPLORE = 5 };
    enum class Format {
        NONE = 0,
        MEME = 1,
        COMIC_STRIP = 2,
        YON_KOMA = 3,
        INFINITE_SCROLLER = 4,
        BD_STRIP = 5,
        WAFFLE = 6,
        PORTRAIT_STRIP = 7,
        FREE = 8,
        PORTRAIT = 9,
    };

    QString id;          // six lowercase hexadecimal characters
    QString name;
    QString description;
    int scriptId = 0;
    int creationStepState = 0; // stored step of the project flow
    ProjectType projectType = ProjectType::NONE;
    List<QUuid> charactersId;
    List<QUuid> pagesId; // reading order; one page file each
    Format format = Format::NONE;
    bool isOrientationVertical = true;
    // This spelling is also the stored field name, so changing the string in Describe changes the
    // file format.
    bool isReadingLeftToRigth = true;
    int caseSize = 0;
    QString lastSaved = QStringLiteral("");
    QString profileImagePath = QStringLiteral("");
    // A panel 100 wide at ratio 1.5 is 150 high; 1 gives a square.
    float caseRatio = 1; // panel height / width
    List<std::shared_ptr<PageData>> pages; // in memory only

    // Returns the list itself, which is nullopt until assigned.
    List<std::shared_ptr<PageData>>& Pages() { return pages; }

    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("name", name);
        a.Field("description", description);
        a.Field("scriptId", scriptId);
        a.Field("creationStepState", creationStepState);
        a.Field("projectType", projectType);
        a.Field("charactersId", charactersId);
        a.Field("pagesId", pagesId);
        a.Field("format", format);
        a.Field("isOrientationVertical", isOrientationVertical);
        a.Field("isReadingLeftToRigth", isReadingLeftToRigth);
        a.Field("caseSize", caseSize);
        a.Field("lastSaved", lastSaved);
        a.Field("profileImagePath", profileImagePath);
        a.Field("caseRatio", caseRatio);
        a.Field("pages", pages, {.xmlSkip = true});
    }
};

template <>
struct EnumTraits<ProjectData::ProjectType> {
    static constexpr const char* ClassName = "VEXO.Serialization.ProjectData+ProjectType";
    static constexpr const char* Names[] = {"NONE", "SHORT", "LONG", "FREE", "DISCOVER", "EXPLORE"};
};

// FREE is 8 here, matching Names[8]; in ProjectType the same name is 3.
template <>
struct EnumTraits<ProjectData::Format> {
    static constexpr const char* ClassName = "VEXO.Serialization.ProjectData+Format";
    static constexpr const char* Names[] = {"NONE",   "MEME",           "COMIC_STRIP", "YON_KOMA",
                                            "INFINITE_SCROLLER", "BD_STRIP", "WAFFLE",
                                            "PORTRAIT_STRIP", "FREE", "PORTRAIT"};
};

} // namespace VEXO::Serialization
