// A page with a split tree of three levels, built by hand as the page editor would leave it:
// a top row of A beside (B over C), and D below. Neighbouring cases share their corners.
using System;
using System.Collections.Generic;
using VEXO.Editor.Disposition;
using VEXO.Editor.Graph;
using VEXO.Serialization;

namespace VEXO.Interop
{
    static class GraphSamples
    {
        static Vertice Corner(float x, float y, int k)
        {
            return new Vertice
            {
                position = new Vector3Data { x = x, y = y },
                id = new Guid(string.Format("40000000-0000-0000-0000-{0:x12}", k)),
            };
        }

        static Segment Edge(Vertice a, Vertice b) { return new Segment { v1Id = a.id, v2Id = b.id, v1 = a, v2 = b }; }

        static Face Quad(Vertice tl, Vertice tr, Vertice bl, Vertice br)
        {
            return new Face { up = Edge(tl, tr), left = Edge(tl, bl), bottom = Edge(bl, br), right = Edge(tr, br) };
        }

        static CaseNode Leaf(Face face, GraphNode parent, Handle.HandleType orientation, int k, string label)
        {
            var leaf = new CaseNode
            {
                face = face, parent = parent, depth = parent.depth + 1, orientation = orientation, label = label,
                caseId = new Guid(string.Format("50000000-0000-0000-0000-{0:x12}", k)), lRatio = 0.25f * k,
            };
            parent.children.Add(leaf);
            return leaf;
        }

        public static PageData Page()
        {
            var page = Samples.Page();
            Vertice p0 = Corner(-300, 0, 1), p1 = Corner(0, 0, 2), p2 = Corner(300, 0, 3);
            Vertice q1 = Corner(0, -200, 4), q2 = Corner(300, -200, 5);
            Vertice l0 = Corner(-300, -400, 6), l1 = Corner(0, -400, 7), l2 = Corner(300, -400, 8);
            Vertice z0 = Corner(-300, -800, 9), z2 = Corner(300, -800, 10);

            var root = new SplitNode { n = 0, splitType = Handle.HandleType.VERTICAL, orientation = Handle.HandleType.VERTICAL, label = "V :0 - 2" };
            var row = new SplitNode
            {
                n = 2, splitType = Handle.HandleType.HORIZONTAL, orientation = Handle.HandleType.HORIZONTAL,
                parent = root, depth = 1, label = "H :1 - 2",
                face = Quad(Corner(-300, 0, 11), Corner(300, 0, 12), Corner(-300, -400, 13), Corner(300, -400, 14)),
            };
            root.children.Add(row);
            Leaf(Quad(p0, p1, l0, l1), row, Handle.HandleType.HORIZONTAL, 1, "H :2-1 Parent : H :1 - 2");
            var column = new SplitNode
            {
                n = 2, splitType = Handle.HandleType.VERTICAL, orientation = Handle.HandleType.HORIZONTAL,
                parent = row, depth = 2, label = "H :2 - 2",
            };
            row.children.Add(column);
            Leaf(Quad(p1, p2, q1, q2), column, Handle.HandleType.VERTICAL, 2, "V :3-2 Parent : H :2 - 2");
            Leaf(Quad(q1, q2, l1, l2), column, Handle.HandleType.VERTICAL, 3, "V :3-3 Parent : H :2 - 2");
            Leaf(Quad(l0, l2, z0, z2), root, Handle.HandleType.VERTICAL, 4, "V :1-4 Parent : V :0 - 2");
            page.graph = new PageGraph { root = root };
            return page;
        }
    }
}
