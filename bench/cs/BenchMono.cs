// The reference side of bench_serialization: loads a page file and a picture index written by
// VEXO, then times Mono's BinaryFormatter writing and reading that same graph, one batch at a
// time on request, so the two sides take turns under the same load. Compiled with the record
// classes of tests/interop/cs into an assembly named VEXO, so the class names match.
// Usage: mono VEXO.exe <page file> <index file>, then one request per line on standard input:
// "<page|index>_<write|read> <calls>"; each answer is one line: the processor time of the
// process per call, in microseconds. The process's time counts the collector's threads too.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace VEXO.Bench
{
    static class BenchMono
    {
        static int Main(string[] args)
        {
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: BenchMono <page file> <index file>");
                return 2;
            }
            var formatter = new BinaryFormatter();
            var ops = new Dictionary<string, Action>();
            string[] names = { "page", "index" };
            for (int k = 0; k < 2; ++k)
            {
                byte[] bytes = File.ReadAllBytes(args[k]);
                object graph;
                using (var input = new MemoryStream(bytes)) graph = formatter.Deserialize(input);
                ops[names[k] + "_write"] = () => {
                    using (var output = new MemoryStream()) formatter.Serialize(output, graph);
                };
                ops[names[k] + "_read"] = () => {
                    using (var input = new MemoryStream(bytes, false)) formatter.Deserialize(input);
                };
            }
            foreach (var op in ops.Values) op(); // let the JIT compile everything
            Console.WriteLine("ready");
            var process = Process.GetCurrentProcess();
            string line;
            while ((line = Console.ReadLine()) != null)
            {
                string[] request = line.Split(' ');
                Action run = ops[request[0]];
                int calls = int.Parse(request[1]);
                process.Refresh();
                TimeSpan start = process.TotalProcessorTime;
                for (int i = 0; i < calls; ++i) run();
                process.Refresh();
                Console.WriteLine("{0:R}", (process.TotalProcessorTime - start).TotalMilliseconds * 1000.0 / calls);
            }
            return 0;
        }
    }
}
