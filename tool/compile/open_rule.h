#pragma once
// How the compile opens the source, each NASM source, the include file and each flat binary:
// four attempts, half a second apart (OpenWithRetries).
namespace morwick {

constexpr int kCompileOpenLimit = 4;
constexpr double kCompileOpenInterval = 0.5;

}  // namespace morwick
