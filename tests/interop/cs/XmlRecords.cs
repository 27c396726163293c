// The XML records (project, script, profile, character sheet, corpus) declared as the record
// files name them, for Mono's XmlSerializer: same element names, field order and defaults as
// the C++ records.
using System;
using System.Collections.Generic;
using System.Xml.Serialization;

namespace VEXO.Serialization
{
    [Serializable, XmlRoot("Project")]
    public class ProjectData
    {
        public enum ProjectType { NONE, SHORT, LONG, FREE, DISCOVER, EXPLORE }
        public enum Format { NONE, MEME, COMIC_STRIP, YON_KOMA, INFINITE_SCROLLER, BD_STRIP, WAFFLE, PORTRAIT_STRIP, FREE, PORTRAIT }

        public string id;
        public string name;
        public string description;
        public int scriptId;
        public int creationStepState;
        public ProjectType projectType;
        public List<Guid> charactersId;
        public List<Guid> pagesId;
        public Format format;
        public bool isOrientationVertical = true;
        public bool isReadingLeftToRigth = true;
        public int caseSize;
        public string lastSaved = "";
        public string profileImagePath = "";
        public float caseRatio = 1;
        [XmlIgnore] public List<PageData> pages;
    }

    [Serializable, XmlRoot("User")]
    public class UserData
    {
        public string name;
        public string iconPath;
    }

    [Serializable, XmlRoot("Character")]
    public class CharacterData
    {
        public Guid id = Guid.NewGuid();
        public string name, familyName, strength, weakPoint, history, evolution, like, dislike, passion, relation,
            charPhysique, age, gender, charTrait;
        public int meaniness = 7, intelligence = 7, bravitude = 7, selfishness = 7;
        public string past, future;
        [XmlIgnore] private object picture;
        [XmlArray("AssetsId")] public List<Guid> idAssetList;
    }

    [Serializable, XmlRoot("Cluster")]
    public class ClusterSourceData
    {
        public string name;
        [XmlArray("Assets"), XmlArrayItem("Asset")] public List<ClusterAssetData> assets;
    }

    [Serializable, XmlRoot("ClusterAsset")]
    public class ClusterAssetData
    {
        public Guid id;
        public string filename = "";
        public string title = "";
        public string author = "";
        public string arkLink = "";
        [XmlElement("Bubble")] public BubbleSourceData bubbleData;
    }
}

namespace VEXO.Serialization.Script
{
    [Serializable, XmlRoot("Script")]
    public class ScriptData
    {
        public int id;
        [XmlArray("Pages"), XmlArrayItem("Page")] public List<PageScript> storyboard = new List<PageScript>();
    }

    [Serializable, XmlRoot("PageScript")]
    public class PageScript
    {
        public int number;
        [XmlArray("Frames"), XmlArrayItem("Frame")] public List<FrameScript> frameScripts;
    }

    [Serializable, XmlRoot("FrameScript")]
    public class FrameScript
    {
        public int number;
        public string description;
        [XmlArray("Bubbles"), XmlArrayItem("Bubble")] public List<BubbleScript> bubbleScripts;
    }

    [Serializable, XmlRoot("Bubble")]
    public class BubbleScript
    {
        public int number;
        public string text;
        public Guid idCharacter;
    }
}
