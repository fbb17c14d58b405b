// BinaryFormatter on the same save as bench/save_bench.cpp: reads the file
// that our benchmark wrote, then times serialising and parsing its graph.
//
//   mono SaveBench.exe FILE

using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveBench {
  static double MicrosecondsPer(int count, Action action) {
    action();  // warm up the formatter's caches and the JIT
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < count; ++i) action();
    return watch.Elapsed.TotalMilliseconds * 1000.0 / count;
  }

  public static int Main(string[] args) {
    byte[] bytes = File.ReadAllBytes(args[0]);
    var formatter = new BinaryFormatter();
    SaveData save;
    using (var stream = new MemoryStream(bytes)) save = (SaveData)formatter.Deserialize(stream);
    const int count = 200;
    double serialize = MicrosecondsPer(count, () => {
      using (var stream = new MemoryStream()) formatter.Serialize(stream, save);
    });
    double parse = MicrosecondsPer(count, () => {
      using (var stream = new MemoryStream(bytes)) formatter.Deserialize(stream);
    });
    Console.WriteLine("BinaryFormatter serialize {0:F0} us, parse {1:F0} us ({2} bytes, {3} rounds)", serialize, parse,
                      bytes.Length, count);
    return 0;
  }
}
