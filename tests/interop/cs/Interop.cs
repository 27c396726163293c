// Writes the sample page and picture index with Mono's BinaryFormatter, and prints the canonical
// text of any page or index file (see tests/interop/InteropDump.h for the format). The samples
// must match those of InteropHelper.cpp field for field.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Xml.Serialization;
using VEXO.Serialization;
using VEXO.Serialization.Script;

namespace VEXO.Interop
{
    class IdentityComparer : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    class Dumper
    {
        readonly StringBuilder text = new StringBuilder();
        readonly Dictionary<object, int> ids = new Dictionary<object, int>(new IdentityComparer());
        int indent;
        bool xml;

        // `xml`: the members an XML record file holds (public fields not marked XmlIgnore), else
        // those the binary formatter writes.
        public static string Dump(object root, bool xml = false)
        {
            var d = new Dumper { xml = xml };
            d.Value("", root);
            return d.text.ToString();
        }

        IEnumerable<FieldInfo> Members(Type type)
        {
            if (!xml)
                return FormatterServices.GetSerializableMembers(type).Cast<FieldInfo>();
            return type.GetFields(BindingFlags.Public | BindingFlags.Instance)
                .Where(f => !f.IsDefined(typeof(XmlIgnoreAttribute), false))
                .OrderBy(f => f.MetadataToken);
        }

        void Line(string s) { text.Append(' ', indent * 2).Append(s).Append('\n'); }

        static string Quote(string s)
        {
            var b = new StringBuilder("\"");
            foreach (char c in s)
            {
                if (c == '"' || c == '\\') b.Append('\\').Append(c);
                else if (c < 0x20) b.Append("\\u").Append(((int)c).ToString("x4"));
                else b.Append(c);
            }
            return b.Append('"').ToString();
        }

        static string Scalar(object v)
        {
            if (v is bool) return (bool)v ? "true" : "false";
            if (v is int || v is long) return Convert.ToInt64(v).ToString(CultureInfo.InvariantCulture);
            if (v is float) return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes((float)v), 0).ToString("x8");
            if (v is string) return Quote((string)v);
            if (v is Guid) return ((Guid)v).ToString("D");
            if (v is Enum) return "e:" + Convert.ToInt32(v).ToString(CultureInfo.InvariantCulture);
            return null;
        }

        void Value(string prefix, object v)
        {
            if (v == null) { Line(prefix + "null"); return; }
            string scalar = Scalar(v);
            if (scalar != null) { Line(prefix + scalar); return; }
            if (v is IDictionary)
            {
                Line(prefix + "Dict{");
                indent++;
                foreach (DictionaryEntry e in (IDictionary)v) Value(Scalar(e.Key) + " => ", e.Value);
                indent--;
                Line("}");
                return;
            }
            if (v is Array || v is IList)
            {
                Line(prefix + (v is Array ? "Array[" : "List["));
                indent++;
                foreach (object item in (IEnumerable)v) Value("", item);
                indent--;
                Line("]");
                return;
            }
            int id;
            if (ids.TryGetValue(v, out id)) { Line(prefix + "ref#" + id); return; }
            id = ids.Count + 1;
            ids[v] = id;
            Line(prefix + v.GetType().FullName + "#" + id + " {");
            indent++;
            foreach (FieldInfo m in Members(v.GetType()))
                Value(m.Name + ": ", m.GetValue(v));
            indent--;
            Line("}");
        }
    }

    static class Samples
    {
        static Guid Id(string s) { return new Guid(s); }
        static ColorData Color(float r, float g, float b, float a) { return new ColorData { r = r, g = g, b = b, a = a }; }

        static TransformData Transform(float x, float y, bool full)
        {
            var t = new TransformData { position = new Vector3Data { x = x, y = y } };
            if (full)
            {
                t.rotation = new QuaternionData { w = 1 };
                t.scale = new Vector3Data { x = 1, y = 1, z = 1 };
                t.dimension = new Vector2Data { x = 120, y = 80 };
            }
            return t;
        }

        public static PageData Page()
        {
            var page = new PageData
            {
                id = Id("5f0c3c2e-8f55-4a51-9d0e-1b2c3d4e5f60"), pageColor = Color(1, 1, 0.5f, 1), pageNumber = 3,
                height = 1000.5f, width = 707.25f, gutterWidth = 12, frames = new List<FrameData>(),
                marginLeft = 1, marginRight = 2, marginTop = 3, marginBottom = 4,
            };
            for (int i = 0; i < 2; ++i)
            {
                var frame = new FrameData
                {
                    backgroundColor = Color(1, 1, 1, 1), borderColor = Color(0, 0, 0, 1), borderWidth = 2 + i,
                    paddingLeft = i, paddingRight = 2, paddingBottom = 3, paddingTop = 4,
                    frameNumber = i + 1, nodeId = Id("00000000-0000-0000-0000-00000000000" + (i + 1)),
                };
                for (int a = 0; a < 2; ++a)
                {
                    var asset = new AssetData
                    {
                        sourceId = Id("10000000-0000-0000-0000-0000000000" + i + a),
                        transform = Transform(10 * i + a, -(10 * i + a), true), depth = a, itemId = "asset-" + i + "-" + a,
                    };
                    if (a == 1)
                    {
                        asset.groupId = Id("30000000-0000-0000-0000-00000000000" + i);
                        asset.linkedItemsIds = new[] { "text-" + i };
                    }
                    frame.assets.Add(asset);
                }
                var text = new TextData
                {
                    text = "Bonjour « " + i + " » é\n\"q\"", font = "Brushline", fontSize = 20, depth = 2, bold = true,
                    italic = i == 1, fontcolor = Color(0.2f, 0.3f, 0.4f, 1), backgroundColor = Color(0, 0, 0, 0),
                    itemId = "text-" + i, linkedItemsIds = new[] { "asset-" + i + "-1" },
                    area = new TextArea { width = 50, height = 25, posX = 10, posY = 20 },
                    centerX = 35, centerY = 32.5f, textAlign = 1, transform = Transform(5, 6, false),
                };
                // The style copy shares the colour records (and the link array) with its source.
                var copy = new TextData
                {
                    font = text.font, bold = text.bold, emphasized = text.emphasized, italic = text.italic,
                    fontSize = text.fontSize, fontcolor = text.fontcolor, backgroundColor = text.backgroundColor,
                    textAlign = text.textAlign, linkedItemsIds = text.linkedItemsIds, centerX = text.centerX,
                    centerY = text.centerY, depth = 3, itemId = "copy-" + i,
                };
                frame.texts.Add(text);
                frame.texts.Add(copy);
                if (i == 0)
                    frame.groups.Add(new GroupData { groupId = Id("30000000-0000-0000-0000-000000000000"), Transform = Transform(1, 1, false), depth = 7 });
                page.frames.Add(frame);
            }
            return page;
        }

        public static Dictionary<Guid, AssetSourceData> Index()
        {
            var index = new Dictionary<Guid, AssetSourceData>();
            for (int k = 0; k < 3; ++k)
            {
                var a = new AssetSourceData
                {
                    id = Id("20000000-0000-0000-0000-00000000000" + k), sourceAdress = "picture " + k + ".png",
                    thumbnailAdress = k == 1 ? "Thumbnails/1.png" : null, isLorvane = k == 0, title = "Title " + k,
                    author = k == 2 ? "Ann" : "", arklink = k == 2 ? "ark:/1/2" : "",
                };
                if (k != 1)
                {
                    a.bubbleData = new BubbleSourceData { fields = new List<TextArea>() };
                    for (int j = 0; j <= k; ++j)
                        a.bubbleData.fields.Add(new TextArea { width = 10 + j, height = 20, posX = 5, posY = 7.5f });
                }
                index.Add(a.id, a);
            }
            return index;
        }
    }

    // The XML samples; they must match XmlSamples of InteropHelper.cpp field for field.
    static class XmlSamples
    {
        static Guid Id(string s) { return new Guid(s); }
        static readonly Guid Ann = new Guid("aaaaaaaa-0000-4000-8000-000000000001");
        static readonly Guid Bob = new Guid("bbbbbbbb-0000-4000-8000-000000000002");

        public static object Make(string kind)
        {
            switch (kind)
            {
                case "project":
                    return new ProjectData
                    {
                        id = "a1b2c3", name = "Tom & Jerry : 2 <AC/DC> \u00abé\u00bb", description = "", scriptId = -1,
                        creationStepState = 11, projectType = ProjectData.ProjectType.LONG,
                        charactersId = new List<Guid> { Ann, Bob, Ann }, pagesId = new List<Guid>(),
                        format = ProjectData.Format.INFINITE_SCROLLER, isOrientationVertical = false,
                        isReadingLeftToRigth = false, caseSize = 3, lastSaved = "26/12/2026",
                        profileImagePath = "a1b2c3.png", caseRatio = 4f / 3f,
                    };
                case "script":
                    return new ScriptData
                    {
                        id = 7,
                        storyboard = new List<PageScript>
                        {
                            new PageScript
                            {
                                number = 1,
                                frameScripts = new List<FrameScript>
                                {
                                    new FrameScript
                                    {
                                        number = 1, description = "A \"quoted\" line\nand  a second, <b>&amp;</b>",
                                        bubbleScripts = new List<BubbleScript>
                                        {
                                            new BubbleScript { number = 1, text = "Salut ! \u2014 ça va ?", idCharacter = Ann },
                                            new BubbleScript { number = 2 },
                                        },
                                    },
                                    new FrameScript { number = 2 },
                                },
                            },
                            new PageScript { number = 2, frameScripts = new List<FrameScript>() },
                        },
                    };
                case "profile":
                    return new UserData { name = "Zoé", iconPath = "/data/VEXOProjects/Users/Zoé/Zoé.png" };
                case "character":
                    return new CharacterData
                    {
                        id = Id("cccccccc-1111-4222-8333-444444444444"), name = "Who?", familyName = "",
                        strength = "Fast & <bold>", age = "12", past = "Line 1\nLine 2", meaniness = 1,
                        intelligence = 7, bravitude = 10, selfishness = 0, idAssetList = new List<Guid> { Bob, Ann },
                    };
                case "cluster":
                    return new ClusterSourceData
                    {
                        name = "Corpus 1",
                        assets = new List<ClusterAssetData>
                        {
                            new ClusterAssetData
                            {
                                id = Id("dddddddd-0000-4000-8000-000000000005"), filename = "Highres/a.png", title = "T",
                                arkLink = "ark:/1/2",
                                bubbleData = new BubbleSourceData
                                {
                                    fields = new List<TextArea>
                                    {
                                        new TextArea { width = 12.5f, height = 0.1f, posX = 1e-7f, posY = -3.25f },
                                        new TextArea { width = 100, height = 33.333332f, posX = 0, posY = 50 },
                                    },
                                },
                            },
                            new ClusterAssetData { id = Id("dddddddd-0000-4000-8000-000000000006"), filename = "b.png", author = "Ann" },
                            new ClusterAssetData { id = Id("dddddddd-0000-4000-8000-000000000007"), bubbleData = new BubbleSourceData() },
                        },
                    };
            }
            return null;
        }

        public static Type TypeOf(string kind)
        {
            switch (kind)
            {
                case "project": return typeof(ProjectData);
                case "script": return typeof(ScriptData);
                case "profile": return typeof(UserData);
                case "character": return typeof(CharacterData);
                case "cluster": return typeof(ClusterSourceData);
            }
            return null;
        }
    }

    static class Program
    {
        // write-xml <kind> <file> and dump-xml <kind> <file>, kind one of XmlSamples.TypeOf.
        static int Xml(string command, string kind, string path)
        {
            Type type = XmlSamples.TypeOf(kind);
            if (type == null)
            {
                Console.Error.WriteLine("unknown record kind " + kind);
                return 2;
            }
            var serializer = new XmlSerializer(type);
            if (command == "write-xml")
            {
                using (var stream = File.Create(path))
                using (var writer = new StreamWriter(stream, new UTF8Encoding(false)))
                    serializer.Serialize(writer, XmlSamples.Make(kind));
                return 0;
            }
            object root;
            using (var stream = File.OpenRead(path))
                root = serializer.Deserialize(stream);
            var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            output.Write(Dumper.Dump(root, true));
            output.Flush();
            return 0;
        }

        static int Main(string[] args)
        {
            if (args.Length == 3 && (args[0] == "write-xml" || args[0] == "dump-xml"))
                return Xml(args[0], args[1], args[2]);
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: VEXO.exe write-page|write-graph-page|write-index|dump-page|dump-index <file>");
                return 2;
            }
            var formatter = new BinaryFormatter();
            switch (args[0])
            {
                case "write-page":
                case "write-index":
                    using (var stream = File.Create(args[1]))
                        formatter.Serialize(stream, args[0] == "write-page" ? (object)Samples.Page() : Samples.Index());
                    return 0;
                case "write-graph-page":
                    using (var stream = File.Create(args[1]))
                        formatter.Serialize(stream, GraphSamples.Page());
                    return 0;
                case "dump-page":
                case "dump-index":
                    object root;
                    using (var stream = File.OpenRead(args[1]))
                        root = formatter.Deserialize(stream);
                    Type expected = args[0] == "dump-page" ? typeof(PageData) : typeof(Dictionary<Guid, AssetSourceData>);
                    if (root.GetType() != expected)
                    {
                        Console.Error.WriteLine("root is a " + root.GetType().FullName);
                        return 1;
                    }
                    var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                    output.Write(Dumper.Dump(root));
                    output.Flush();
                    return 0;
            }
            Console.Error.WriteLine("unknown command " + args[0]);
            return 2;
        }
    }
}
