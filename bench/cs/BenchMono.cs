// The reference side of bench_serialization: loads a page file and a picture index written by
// VEXO, then times Mono's BinaryFormatter writing and reading that same graph. Compiled with the
// record classes of tests/interop/cs into an assembly named VEXO, so the class names match.
// Usage: mono VEXO.exe <page file> <index file> <page batch> <index batch> <batches>
// Prints one line per operation: <name> <processor microseconds per operation, fastest batch>.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace VEXO.Bench
{
    static class BenchMono
    {
        // Processor time of the process for one call of `op`, in the fastest of `batches` batches
        // of `batch` calls, after a warm-up batch that lets the JIT compile everything. The
        // process's time counts the collector's threads too.
        static double Time(Action op, int batch, int batches)
        {
            for (int i = 0; i < batch; ++i) op();
            var process = Process.GetCurrentProcess();
            var perOp = new List<double>();
            for (int b = 0; b < batches; ++b)
            {
                process.Refresh();
                TimeSpan start = process.TotalProcessorTime;
                for (int i = 0; i < batch; ++i) op();
                process.Refresh();
                perOp.Add((process.TotalProcessorTime - start).TotalMilliseconds * 1000.0 / batch);
            }
            perOp.Sort();
            return perOp[0];
        }

        static void Measure(string name, string path, int batch, int batches)
        {
            var formatter = new BinaryFormatter();
            byte[] bytes = File.ReadAllBytes(path);
            object graph;
            using (var input = new MemoryStream(bytes)) graph = formatter.Deserialize(input);
            double write = Time(() => {
                using (var output = new MemoryStream()) formatter.Serialize(output, graph);
            }, batch, batches);
            double read = Time(() => {
                using (var input = new MemoryStream(bytes, false)) formatter.Deserialize(input);
            }, batch, batches);
            Console.WriteLine("{0}_write {1:R}", name, write);
            Console.WriteLine("{0}_read {1:R}", name, read);
        }

        static int Main(string[] args)
        {
            if (args.Length != 5)
            {
                Console.Error.WriteLine("usage: BenchMono <page file> <index file> <page batch> <index batch> <batches>");
                return 2;
            }
            int batches = int.Parse(args[4]);
            Measure("page", args[0], int.Parse(args[2]), batches);
            Measure("index", args[1], int.Parse(args[3]), batches);
            return 0;
        }
    }
}
