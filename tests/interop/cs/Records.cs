// The record classes of page files and picture indexes, declared as the binary format names
// them: same namespaces, class names, fields and field order.
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

namespace VEXO.Serialization
{
    [Serializable] public class Vector2Data { public float x, y; }
    [Serializable] public class Vector3Data { public float x, y, z; }
    [Serializable] public class QuaternionData { public float x, y, z, w; }
    [Serializable] public class ColorData { public float r, g, b, a; }

    [Serializable]
    public class TransformData
    {
        public Vector3Data position;
        public QuaternionData rotation;
        public Vector3Data scale;
        public Vector2Data dimension;
    }

    [Serializable]
    public class TextArea { public float width, height, posX, posY; }

    public interface IItemData { }

    [Serializable]
    public class AssetData : IItemData
    {
        public Guid sourceId;
        public Guid groupId;
        public string[] linkedItemsIds;
        public TransformData transform;
        public int depth;
        public string itemId;
    }

    [Serializable]
    public class TextData
    {
        public string text = "";
        public string font = "Brushline";
        public int fontSize = 20;
        public int depth;
        public bool bold, emphasized, italic;
        public ColorData fontcolor;
        public ColorData backgroundColor;
        public string itemId;
        public string[] linkedItemsIds;
        public TextArea area;
        public float centerX, centerY;
        public int textAlign = 1;
        public TransformData transform;
    }

    [Serializable]
    public class GroupData
    {
        public Guid groupId;
        [NonSerialized] public List<IItemData> items;
        private TransformData transform;
        public int depth;
        public TransformData Transform { get { return transform; } set { transform = value; } }
    }

    [Serializable]
    public class FrameData
    {
        public ColorData backgroundColor;
        public ColorData borderColor;
        public int borderWidth;
        public int paddingLeft, paddingRight, paddingBottom, paddingTop;
        public List<AssetData> assets = new List<AssetData>();
        public List<TextData> texts = new List<TextData>();
        public List<GroupData> groups = new List<GroupData>();
        [NonSerialized] public Dictionary<Guid, GroupData> dictionnary = new Dictionary<Guid, GroupData>();
        public int frameNumber;
        public Guid nodeId;
    }

    [Serializable]
    public class PageData
    {
        public Guid id;
        public ColorData pageColor;
        public int pageNumber;
        public float height, width;
        public int gutterWidth;
        public List<FrameData> frames;
        public VEXO.Editor.Graph.PageGraph graph;
        public int marginLeft, marginRight, marginTop, marginBottom;
    }

    [Serializable, System.Xml.Serialization.XmlRoot("Bubble")]
    public class BubbleSourceData
    {
        [System.Xml.Serialization.XmlArray("Fields"), System.Xml.Serialization.XmlArrayItem("Field")]
        public List<TextArea> fields;
    }

    [Serializable]
    public class AssetSourceData
    {
        public Guid id;
        public string sourceAdress;
        public string thumbnailAdress;
        public bool isLorvane;
        public string title = "";
        public BubbleSourceData bubbleData;
        public string author = "";
        public string arklink = "";
        [NonSerialized] private object sprite;
    }
}
