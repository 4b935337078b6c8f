#pragma once

namespace mainwin {

// Installs Claim Form 2 printing as the printer the claim windows hand their claims to
// (claims::PrintClaimForm2). Start-up calls it once.
void installForm2Printer();

}  // namespace mainwin
