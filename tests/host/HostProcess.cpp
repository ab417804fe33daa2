/*
 * Launches a program with its standard streams redirected to files in a temporary folder, then
 * reads those files back once the process has ended. Control runs from `run` through `start` and
 * `spawn` to `finish`, and `succeed` and `idOf` build on `run`. The index names the in, out and
 * err files, so `finish` needs the index its process was started with, and processes alive
 * together need different ones.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"

extern char** environ;

namespace sparefold::testing {
namespace {

// A file that cannot be opened reads as an empty string, just like an empty file, so `file` tests
// for existence first.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// Inherited entries come first, without the names `settings` redefines and without LANG and LC_*,
// so the machine's locale never reaches the program: an inherited LC_TIME is dropped even when
// only LC_ALL is set here. A LANG or LC_* given in `settings` still gets through by the second
// loop.
std::vector<std::string> environmentOf(const std::map<std::string, std::string>& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    std::string_view name = text.substr(0, text.find('='));
    if (!settings.contains(std::string(name)) && name != "LANG" && !name.starts_with("LC_")) entries.emplace_back(text);
  }
  for (const auto& [name, value] : settings) entries.emplace_back(name).append("=").append(value);
  return entries;
}

// The result borrows the characters of `texts`, which must stay alive and unchanged while the list
// is in use. The closing null ends the array, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  list.reserve(texts.size() + 1);
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

HostProcess::HostProcess() : HostProcess(SPAREFOLD_PROGRAM) {}

HostProcess::HostProcess(std::filesystem::path program) : program_(std::move(program)) {
  // mkdtemp replaces the X's in place, so the pattern must be a writable string, and afterwards it
  // holds the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "sparefold-host-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // Under the leak checker the program would end its error stream with the list of suppressions
  // used, which is no part of what the program says; a leak is still reported (and fails the run).
  if (const char* leakOptions = std::getenv("LSAN_OPTIONS")) {
    environment["LSAN_OPTIONS"] = std::string(leakOptions) + ":print_suppressions=0";
  }
}

HostProcess::~HostProcess() {
  // The overload taking an error code reports a failed removal there instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

pid_t HostProcess::start(const std::vector<std::string>& words, int index,
                         const std::map<std::string, std::string>& extraEnvironment) const {
  std::vector<std::string> arguments{program_.string(), "--data-dir", dataDir().string(), "--preferences",
                                     preferencesFile().string()};
  // The two folder options precede the words, so a command such as "log 12" comes after them on
  // the command line.
  arguments.insert(arguments.end(), words.begin(), words.end());
  return spawn(arguments, index, extraEnvironment);
}

pid_t HostProcess::spawn(const std::vector<std::string>& givenArguments, int index,
                         const std::map<std::string, std::string>& extraEnvironment) const {
  std::vector<std::string> arguments = givenArguments;
  std::map<std::string, std::string> settings = environment;
  // A setting for this one start wins over `environment`, which in turn wins over what the test
  // process inherited.
  for (const auto& [name, value] : extraEnvironment) settings[name] = value;
  std::vector<std::string> environmentTexts = environmentOf(settings);
  std::string suffix = std::to_string(index);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_CREAT lets `start` work when no input was written: the program then reads an empty file.
  // Without O_TRUNC here, the input `run` has just written survives, while the two output files
  // are emptied so that nothing of an earlier run remains in them.
  posix_spawn_file_actions_addopen(&actions, 0, (root_ / ("in" + suffix)).c_str(), O_RDONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 1, (root_ / ("out" + suffix)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (root_ / ("err" + suffix)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t process = 0;
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environmentTexts);
  // posix_spawn returns the error number itself, so zero means started. The path is used as given,
  // with no search through PATH.
  int failed = posix_spawn(&process, arguments.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + arguments.front());
  return process;
}

HostOutcome HostProcess::finish(pid_t process, int index) const {
  int status = 0;
  while (::waitpid(process, &status, 0) < 0) {
  }
  std::string suffix = std::to_string(index);
  // Exactly one of the two fields tells how the process ended: exit code 3 gives status 3 and
  // killedBy 0, while a SIGKILL gives status -1 and killedBy 9.
  HostOutcome outcome{.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                      .killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0,
                      .out = slurp(root_ / ("out" + suffix)),
                      .err = slurp(root_ / ("err" + suffix))};
  return outcome;
}

HostOutcome HostProcess::run(const std::vector<std::string>& words, const std::string& input,
                             const std::map<std::string, std::string>& extraEnvironment) const {
  // The temporary stream closes at the end of this statement, which flushes the input before the
  // program starts.
  std::ofstream(root_ / "in0", std::ios::binary | std::ios::trunc) << input;
  return finish(start(words, 0, extraEnvironment), 0);
}

HostOutcome HostProcess::runProgram(const std::filesystem::path& program, const std::vector<std::string>& words) const {
  return finish(startProgram(program, words, 0), 0);
}

pid_t HostProcess::startProgram(const std::filesystem::path& program, const std::vector<std::string>& words,
                                int index) const {
  std::vector<std::string> arguments{program.string()};
  arguments.insert(arguments.end(), words.begin(), words.end());
  // Empties the input file, so the program does not read what an earlier run left under the same
  // index.
  std::ofstream(root_ / ("in" + std::to_string(index)), std::ios::binary | std::ios::trunc).close();
  return spawn(arguments, index, {});
}

std::string HostProcess::succeed(const std::vector<std::string>& words, const std::string& input) const {
  HostOutcome outcome = run(words, input);
  if (outcome.status != 0) {
    std::string command;
    for (const std::string& word : words) command += word + " ";
    throw std::runtime_error("sparefold " + command + "failed: " + outcome.err);
  }
  return outcome.out;
}

std::string HostProcess::idOf(const std::vector<std::string>& words) const {
  std::vector<std::string> withJson{"--json"};
  withJson.insert(withJson.end(), words.begin(), words.end());
  std::string printed = succeed(withJson);
  json::Parser parser;
  auto record = parser.parse(printed);
  // A parse error is carried over into `fields`, so the one check below covers both broken JSON
  // and a record that is not an object.
  auto fields = record ? record->fields() : std::unexpected(record.error());
  if (!fields) throw std::runtime_error("not a JSON object: " + printed);
  for (json::Field field : *fields) {
    if (field.key == "id") return std::string(field.value.string().value());
  }
  throw std::runtime_error("no id in " + printed);
}

std::optional<std::string> HostProcess::file(std::string_view name) const {
  std::filesystem::path path = dataDir() / name;
  if (!std::filesystem::exists(path)) return std::nullopt;
  return slurp(path);
}

void HostProcess::writeFile(std::string_view name, std::string_view bytes) const {
  // The constructor leaves the data folder out, so a test may plant a file before the program has
  // ever run. Only this folder is created, not subfolders named in `name`.
  std::filesystem::create_directories(dataDir());
  std::ofstream(dataDir() / name, std::ios::binary | std::ios::trunc) << bytes;
}

documents::PersistedState HostProcess::state() const { return documents::StateDocument::read(dataDir()); }

documents::PreferencesSuite HostProcess::preferences() const {
  // When loading yields no suite, the caller gets a default one rather than an error.
  return documents::PreferencesSuite::load(preferencesFile()).value_or(documents::PreferencesSuite{});
}

}  // namespace sparefold::testing
