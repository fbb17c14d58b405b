// quorvane-save: inspect and make save files.
//   dump FILE    the save as canonical JSON
//   check FILE   exit 0 for a playable save, else 1 with a one-line reason
//   new OUT      the file that a first start writes

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/save/save_tool.h"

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
  CLI11_PARSE(app, argc, argv);
  if (dump->parsed()) return savetool::Dump(path, std::cout, std::cerr);
  if (check->parsed()) return savetool::Check(path, std::cout, std::cerr);
  return savetool::New(path, options, std::cerr);
}
