/*
 * Finds the major version of an assembler by letting it assemble a one-byte program and reading
 * that byte back. A path is first looked up in a map that lives as long as the process; only an
 * unknown path leads to a probe, which writes the source, runs the assembler and reads its output.
 */
#include "tool/compile/assembler_version.h"

#include <map>

#include "tool/compile/assembler_command.h"
#include "tool/tool.h"

namespace morwick {

namespace {

constexpr double kAssemblerTimeLimit = 60;

std::map<std::string, int>& KnownVersions() {
  static std::map<std::string, int> versions;
  return versions;
}

int ProbeVersion(Tool& tool) {
  gx::FileSystem& files = tool.Runtime().Files();
  const std::string base = tool.State().talvasDir + "~nasmver";
  const std::string asmPath = base + ".asm", binPath = base + ".bin";
  // A binary left by an earlier probe would be read as this assembler's answer if the run wrote
  // none.
  files.Delete(binPath);
  int major = -1;
  if (std::unique_ptr<gx::FileStream> probe = files.Open(asmPath, gx::OpenMode::Create)) {
    probe->Write(VersionProbeSource());
    // Closed before the run, so that the assembler finds the whole source on disk.
    probe.reset();
    const std::string commandLine = QuoteArgument(tool.State().nasmPath) + " " +
                                    QuoteArgument(asmPath) + " -o " + QuoteArgument(binPath);
    if (tool.Runtime().RunProgram(commandLine, 0, kAssemblerTimeLimit) ==
        gx::ProgramRun::Finished) {
      if (std::unique_ptr<gx::FileStream> bin = files.Open(binPath, gx::OpenMode::Read)) {
        std::string bytes = bin->Read(1);
        // The cast keeps a byte above 127 from becoming negative and passing for a failure.
        if (bytes.size() == 1) major = static_cast<unsigned char>(bytes[0]);
      }
    }
  }
  files.Delete(asmPath);
  files.Delete(binPath);
  return major;
}

}  // namespace

std::string VersionProbeSource() { return "db __NASM_MAJOR__\n"; }

int AssemblerMajorVersion(Tool& tool) {
  const std::string& nasmPath = tool.State().nasmPath;
  auto known = KnownVersions().find(nasmPath);
  if (known != KnownVersions().end()) return known->second;
  int major = ProbeVersion(tool);
  // A failed probe is not kept: the assembler may be fixed or replaced while the tool runs.
  if (major >= 0) KnownVersions()[nasmPath] = major;
  return major;
}

}  // namespace morwick
