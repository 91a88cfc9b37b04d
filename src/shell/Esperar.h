#pragma once
// A pause that keeps the windows responsive.

namespace torven {

// Waits `segundos` from the call, processing window events meanwhile.
void Esperar(float segundos);

}  // namespace torven
