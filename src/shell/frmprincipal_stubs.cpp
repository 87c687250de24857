// TEMPORARY: empty bodies of main-window methods that other files will hold,
// so the program links meanwhile. Whoever writes one of these in its own
// file deletes its line here in the same commit.
#include "shell/frmprincipal.h"

// tip of the day
void frmprincipal::VerificarDica() {}

// frmprincipal_comandos.cpp
void frmprincipal::adicionarpagar() {}
void frmprincipal::adicionarreceber() {}
void frmprincipal::adicionarmovimento() {}
void frmprincipal::adicionarbanco() {}
void frmprincipal::multiplospagar() {}
void frmprincipal::multiplosreceber() {}
void frmprincipal::alterarpagar() {}
void frmprincipal::alterarreceber() {}
void frmprincipal::alterarmovimento() {}
void frmprincipal::alterarbanco() {}
void frmprincipal::removerpagar() {}
void frmprincipal::removerreceber() {}
void frmprincipal::removermovimento() {}
void frmprincipal::removerbanco() {}

