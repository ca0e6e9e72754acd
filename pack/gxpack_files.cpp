/*
 * Runs the gxpack command line and does the packing and inspecting itself, while image, compile
 * and build are handed on. Packing reads both inputs into memory, joins them with a 4-byte length
 * and writes the result last, so a bad input stops the command before the output is touched.
 * Inspecting goes the other way: the last four bytes give N, and N with the file size gives the
 * place where the data starts. Each command returns its exit code through RunGxpack and tells
 * failures on err.
 */
#include "pack/gxpack_files.h"

#include <cstdint>
#include <limits>

#include "basic/regular_file.h"
#include "launch/image_trailer.h"
#include "pack/basic_commands.h"
#include "pack/build_options.h"
#include "pack/image_commands.h"
#include "pack/launcher_folders.h"
#include "pack/output_file.h"
#include "runtime/component/exit_status.h"
#include "runtime/host/replace_file.h"

namespace gxpack {

namespace {

const char kUsage[] =
    "usage: gxpack pack LAUNCHER DATA -o OUT\n"
    "       gxpack inspect FILE\n"
    "       gxpack image NAME [PAYLOAD] -o DATA\n"
    "       gxpack compile PROGRAM.gxb -o DATA\n"
    "       gxpack build PROGRAM.gxb --console|--windowed|--launcher LAUNCHER -o OUT.exe"
    " [--depfile FILE]\n";

// Returns the exit code as well as printing, so a caller can refuse bad arguments in one return
// statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "gxpack: " << problem << "\n" << kUsage;
  return gx::kExitGxpackCannotRun;
}

int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> inputs;
  std::string output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) return Usage(err, "pack: -o needs a file name");
      // Steps over the file name so that it is not taken as an input too. When -o is repeated, the
      // last name wins.
      output = args[++i];
    } else {
      inputs.push_back(args[i]);
    }
  }
  if (inputs.size() != 2 || output.empty()) {
    return Usage(err, "pack: expected LAUNCHER DATA -o OUT");
  }
  std::string launcher, data;
  if (!ReadWholeFile(inputs[0], launcher)) {
    err << "gxpack: cannot read launcher " << inputs[0] << "\n";
    return gx::kExitGxpackCannotRun;
  }
  if (!ReadWholeFile(inputs[1], data)) {
    err << "gxpack: cannot read program data " << inputs[1] << "\n";
    return gx::kExitGxpackCannotRun;
  }
  // Leaves room for N + 4 in 32 bits: the largest data accepted is 4294967291 bytes. AppendImage
  // narrows the size without a check of its own, so this test has to come first.
  if (data.size() > std::numeric_limits<std::uint32_t>::max() - 4u) {
    err << "gxpack: program data " << inputs[1] << " is too large for a 4-byte trailer\n";
    return gx::kExitGxpackCannotRun;
  }
  // The inputs go along so that WriteOutput can refuse an output that is one of them; it also
  // prints the reason, so nothing is added here.
  if (!WriteOutput(output, AppendImage(launcher, data), inputs, err))
    return gx::kExitGxpackCannotRun;
  out << output << ": " << launcher.size() << " bytes of launcher, " << data.size()
      << " bytes of program data, 4 bytes of trailer\n";
  return gx::kExitSuccess;
}

int Inspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Usage(err, "inspect: expected one FILE");
  std::string file;
  if (!ReadWholeFile(args[0], file)) {
    err << "gxpack: cannot read " << args[0] << "\n";
    return gx::kExitGxpackCannotRun;
  }
  ImageInfo info = InspectImage(file);
  out << "file size: " << file.size() << "\n";
  // The order of the checks matters: N means something only once four bytes exist, so this case
  // returns before N is printed.
  if (!info.hasTrailer) {
    out << "trailer fits: no (file shorter than 4 bytes)\n";
    return gx::kExitGxpackNoFittingImage;
  }
  out << "N: " << info.n << "\n";
  if (file.size() > UINT32_MAX) {
    out << "trailer fits: no (file larger than 4 GiB)\n";
    return gx::kExitGxpackNoFittingImage;
  }
  if (!info.fits) {
    // Widened before adding, since N comes from the file and may be anything: 4294967295 + 4 in 32
    // bits would wrap and print 3.
    out << "trailer fits: no (N + 4 = " << static_cast<std::uint64_t>(info.n) + 4
        << " is larger than the file)\n";
    return gx::kExitGxpackNoFittingImage;
  }
  out << "program data at: " << info.start << "\n";
  out << "trailer fits: yes\n";
  // Reached only when the trailer fits, so start + N is the file size less 4 and substr stays in
  // range. What the description finds does not change the exit code.
  DescribeProgramData(file.substr(static_cast<std::size_t>(info.start), info.n), out);
  return gx::kExitSuccess;
}

}  // namespace

std::string AppendImage(const std::string& launcher, const std::string& data) {
  std::string image = launcher + data;
  std::uint32_t n = static_cast<std::uint32_t>(data.size());
  // Lowest byte first: 26117 is 0x6605, so the bytes pushed are 05 66 00 00. Inspection must
  // decode them in this same order.
  for (int k = 0; k < 4; ++k) image.push_back(static_cast<char>((n >> (8 * k)) & 0xFF));
  return image;
}

ImageInfo InspectImage(const std::string& file) {
  ImageInfo info;
  // A shorter file keeps the defaults, with hasTrailer false; this also keeps size - 4 below from
  // wrapping.
  if (file.size() < 4) return info;
  info.hasTrailer = true;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(file.data());
  std::size_t size = file.size();
  info.n =
      gxlaunch::DecodeTrailer(bytes[size - 4], bytes[size - 3], bytes[size - 2], bytes[size - 1]);
  gxlaunch::ImageLocation where = gxlaunch::LocateImage(size, info.n);
  info.fits = where.fits;
  // Counts back from the end of the file: size 31273 with N 26117 gives 31273 - 26121 = 5152. The
  // sum is made in 64 bits, and start stays 0 when the trailer does not fit.
  if (where.fits) info.start = size - (static_cast<std::uint64_t>(info.n) + 4);
  return info;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  // Directories, devices and pipes are refused (a pipe without a writer is not waited for, and
  // /dev/zero never ends); the check is made on the open file, so a swap in between is caught.
  return gxbasic::ReadRegularFile(path, SIZE_MAX, bytes) == gxbasic::FileRead::Read;
}

// Folds every outcome but Replaced into false. Unlike WriteOutput it compares the path with no
// inputs and prints nothing.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  return gx::ReplaceFileContents(path, bytes) == gx::ReplaceOutcome::Replaced;
}

int RunGxpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command given");
  // The check for empty args above makes begin() + 1 valid.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "pack") return Pack(rest, out, err);
  if (args[0] == "inspect") return Inspect(rest, out, err);
  if (args[0] == "image") return ImageCommand(rest, err);
  if (args[0] == "compile" || args[0] == "build") {
    gxbasic::FileSourceReader reader;
    return args[0] == "compile"
               ? CompileCommand(rest, reader, out, err)
               : BuildWithOptions(rest, reader, LauncherFolders(RunningExecutable()), out, err);
  }
  return Usage(err, "unknown command " + args[0]);
}

}  // namespace gxpack
