// GigE action commands: QX_GIGE_IssueActionCommand sends one command to the virtual devices of
// the addressed network and collects their acknowledgements (transport/gige_action.h). The result
// entries belong to the calling thread and stay valid until its next command.
#include <vector>

#include "QuorixSDK.h"
#include "QuorixSimStatus.h"
#include "core/sdk_call.h"
#include "core/state.h"
#include "core/thread_records.h"
#include "transport/gige_action.h"

namespace {

const sim::FunctionId kIssueActionCommand("QX_GIGE_IssueActionCommand", {1});

struct ActionAcknowledgements;  // tag of the result entries of QX_GIGE_IssueActionCommand

int32_t Issue(const QX_ACTION_CMD_INFO* command, QX_ACTION_CMD_RESULT_LIST* results) {
    if (!sim::Locked(&sim::SimState::initialized)) return QXSIM_E_NOT_INITIALIZED;
    if (command == nullptr || results == nullptr) return QXSIM_E_PARAMETER;
    std::vector<QX_ACTION_CMD_RESULT> acks;
    const int32_t status = sim::IssueActionCommand(*command, acks);
    if (status != QXSIM_OK) return status;
    std::vector<QX_ACTION_CMD_RESULT>& kept = sim::KeepForThread<ActionAcknowledgements>(std::move(acks));
    *results = QX_ACTION_CMD_RESULT_LIST{};
    results->nNumResults = static_cast<uint32_t>(kept.size());
    results->pResults = kept.empty() ? nullptr : kept.data();
    return QXSIM_OK;
}

}  // namespace

QX_EXTERN_C_BEGIN

QX_API int32_t QX_GIGE_IssueActionCommand(const QX_ACTION_CMD_INFO* command, QX_ACTION_CMD_RESULT_LIST* results) {
    sim::SdkCall call(kIssueActionCommand, {sim::Arg(command), sim::Arg(results)},
                      {sim::Blob::Bytes(command, sizeof(*command)),
                       sim::Blob::Text(command != nullptr ? command->pBroadcastAddress : nullptr)});
    if (call.Scripted()) return call.ScriptedStatus();
    return call.Finish(Issue(command, results), {sim::Output(1, results, sizeof *results)});
}

QX_EXTERN_C_END
