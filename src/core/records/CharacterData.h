/*
 * Holds a character's texts, scores and linked asset ids, and lists them for storage through one
 * Describe template that works with whatever archive type it is given. The picture travels with
 * the object in memory but stays out of that list.
 */
#pragma once

#include "core/records/FieldOptions.h"

#include <QImage>
#include <QString>
#include <QUuid>

namespace VEXO::Serialization {

// A character sheet, stored as "<id>.xml" with its picture beside it as "<id>.png".
class CharacterData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.CharacterData";
    static constexpr const char* XmlRoot = "Character";

    // Each default-constructed sheet gets a new random id, so two blank sheets do not share a file
    // name; copying a sheet copies its id too.
    QUuid id = QUuid::createUuid();
    QString name;
    QString familyName;
    QString strength;
    QString weakPoint;
    QString history;
    QString evolution;
    QString like;
    QString dislike;
    QString passion;
    QString relation;
    QString charPhysique;
    QString age;
    QString gender;
    QString charTrait;
    int meaniness = 7;
    int intelligence = 7;
    int bravitude = 7;
    int selfishness = 7;
    QString past;
    QString future;
    // A List can be missing as well as empty, so test it before reading its elements.
    List<QUuid> idAssetList;

    // The reference points into this sheet and must not outlive it.
    const QImage& GetPicture() const { return picture; }
    void SetPicture(const QImage& value) { picture = value; }

    // A new member is not stored until it gets a line here. The quoted names belong to the stored
    // form, so renaming a member should leave its text alone.
    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("name", name);
        a.Field("familyName", familyName);
        a.Field("strength", strength);
        a.Field("weakPoint", weakPoint);
        a.Field("history", history);
        a.Field("evolution", evolution);
        a.Field("like", like);
        a.Field("dislike", dislike);
        a.Field("passion", passion);
        a.Field("relation", relation);
        a.Field("charPhysique", charPhysique);
        a.Field("age", age);
        a.Field("gender", gender);
        a.Field("charTrait", charTrait);
        a.Field("meaniness", meaniness);
        a.Field("intelligence", intelligence);
        a.Field("bravitude", bravitude);
        a.Field("selfishness", selfishness);
        a.Field("past", past);
        a.Field("future", future);
        // The XML form uses "AssetsId" in place of the member's name.
        a.Field("idAssetList", idAssetList, {.xmlName = "AssetsId"});
    }

private:
    QImage picture; // has a file of its own
};

} // namespace VEXO::Serialization
