// gxls: the GX BASIC language server, LSP over stdin and stdout.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "gxls/frame_reader.h"
#include "gxls/language_server.h"
#include "runtime/component/exit_status.h"

namespace {

// Loops because write may take fewer bytes than it is offered, as on a full pipe. A signal that
// interrupts the call is no failure; the same rest is tried again.
bool WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += std::size_t(wrote);
  }
  return true;
}

bool Send(const nlohmann::json& message) {
  // Invalid UTF-8 from a document is replaced rather than refused: the answer still goes out.
  std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The length is taken from the finished text, since the header counts bytes of the body and not
  // characters.
  return WriteAll("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

}  // namespace

int main() {
  gxbasic::FileSourceReader disk;
  gxls::LanguageServer server(disk);
  gxls::FrameReader reader;
  char chunk[65536];
  while (true) {
    ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the input and a negative value a read error; both come before any exit
    // message, so both end with the failure code.
    if (got <= 0) {
      std::fprintf(stderr, "gxls: the client closed the connection without exit\n");
      return gx::kExitGxlsWithoutShutdown;
    }
    reader.Feed(chunk, std::size_t(got));
    std::string body, problem;
    gxls::FrameReader::Step step;
    // One read may bring half a message or several, so all complete ones are handled before
    // reading again.
    while ((step = reader.Next(body, problem)) == gxls::FrameReader::Step::Message) {
      for (const nlohmann::json& message : server.HandleText(body))
        if (!Send(message)) return gx::kExitGxlsWithoutShutdown;
      if (server.ExitRequested()) return server.ExitCode();
    }
    if (step == gxls::FrameReader::Step::Broken) {
      std::fprintf(stderr, "gxls: the input lost its framing: %s\n", problem.c_str());
      return gx::kExitGxlsWithoutShutdown;
    }
  }
}
