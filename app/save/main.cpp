// quorvane-save: inspect and make save files.
//   dump FILE    the save as canonical JSON
//   check FILE   exit 0 for a playable save, else 1 with a one-line reason
//   new OUT      the file that a first start writes
//   export [OUT]            the game's save to OUT, or as Base64 on stdout
//   import [--text] [--yes] SOURCE
//                           a save file (or Base64 text) previewed, and with
//                           --yes put in place of the game's save

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/save/save_tool.h"
#include "engine/files/file_store.h"

int main(int argc, char** argv) {
  CLI::App app{"Quorvane save files"};
  app.require_subcommand(1);
  std::string path;
  CLI::App* dump = app.add_subcommand("dump", "Print a save file as canonical JSON");
  dump->add_option("FILE", path)->required();
  CLI::App* check = app.add_subcommand("check", "Exit 0 for a playable save, 1 with a reason otherwise");
  check->add_option("FILE", path)->required();
  savetool::NewOptions options;
  CLI::App* create = app.add_subcommand("new", "Write the file of a first start");
  create->add_option("OUT", path)->required();
  create->add_option("--clock", options.clock, "Local time of the first save, YYYY-MM-DDTHH:MM:SS");
  create->add_option("--language", options.language, "Device language number (English 10, Korean 23)");
  create->add_option("--id", options.identifier, "Device identifier");
  std::filesystem::path dataFolder = engine::DefaultDataFolder();
  std::optional<std::string> exportPath;
  CLI::App* exporter = app.add_subcommand("export", "Copy the game's save to a file, or print it as Base64");
  exporter->add_option("OUT", exportPath, "Where to write it (default: Base64 on the standard output)");
  exporter->add_option("--data-dir", dataFolder, "The game's save folder (default: $XDG_DATA_HOME/quorvane)");
  savetool::ImportOptions import;
  CLI::App* importer = app.add_subcommand("import", "Preview a save, and with --yes put it in place of the game's");
  importer->add_option("SOURCE", import.source, "A save file, or Base64 text with --text; - reads the standard input")
      ->required();
  importer->add_flag("--text", import.bText, "SOURCE holds the save as Base64 text");
  importer->add_flag("--yes", import.bReplace, "Replace the game's save (it is kept under a dated name)");
  importer->add_option("--data-dir", dataFolder, "The game's save folder (default: $XDG_DATA_HOME/quorvane)");
  CLI11_PARSE(app, argc, argv);
  if (exporter->parsed()) return savetool::Export(dataFolder, exportPath, std::cout, std::cerr);
  if (importer->parsed()) {
    import.dataFolder = dataFolder;
    return savetool::Import(import, std::cin, std::cout, std::cerr);
  }
  if (dump->parsed()) return savetool::Dump(path, std::cout, std::cerr);
  if (check->parsed()) return savetool::Check(path, std::cout, std::cerr);
  return savetool::New(path, options, std::cerr);
}
