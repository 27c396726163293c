// The page graph classes stored inside page files (field names and order are the format).
using System;
using System.Collections.Generic;
using VEXO.Serialization;

namespace VEXO.Editor.Disposition
{
    public class Handle
    {
        public enum HandleType { VERTICAL = 0, HORIZONTAL = 1 }
    }

    [Serializable]
    public class Vertice
    {
        public Vector3Data position;
        public Guid id;
        [NonSerialized] public Handle vertical;
        [NonSerialized] public Handle horizontal;
    }

    [Serializable]
    public class Segment
    {
        public Guid v1Id, v2Id;
        public Vertice v1, v2;
    }

    [Serializable]
    public class Face
    {
        public Segment up, left, bottom, right;
        public int id = -1;
    }
}

namespace VEXO.Editor.Graph
{
    using VEXO.Editor.Disposition;

    [Serializable]
    public abstract class GraphNode
    {
        public Handle.HandleType orientation = Handle.HandleType.HORIZONTAL;
        public Face face;
        public List<GraphNode> children = new List<GraphNode>();
        public string label = "";
        public int depth;
        public GraphNode parent;
        public float lRatio = 0, rRatio = 1;
    }

    [Serializable]
    public class SplitNode : GraphNode
    {
        public int n;
        [NonSerialized] public List<Handle> handles = new List<Handle>();
        public Handle.HandleType splitType = Handle.HandleType.VERTICAL;
    }

    [Serializable]
    public class CaseNode : GraphNode
    {
        public Guid caseId = Guid.NewGuid();
    }

    [Serializable]
    public class PageGraph
    {
        public GraphNode root;
        public Dictionary<Guid, Vertice> vertices;
    }
}
