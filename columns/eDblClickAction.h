#pragma once
// The host function a double-click on a column is to open. The control only stores it in the
// column's descriptor for the host; it never acts on it.
#include <cstdint>

namespace esd {

enum eDblClickAction : std::int32_t {
    dcaNone = 0,
    dcaPatientInfo = 1,
    dcaProviderInfo = 2,
    dcaTransactionInfo = 3,
    dcaTransactionHistory = 4,
    dcaAppointment = 5,
    dcaAppointmentHistory = 6,
    dcaDentalChart = 7,
    dcaXRay = 8,
    dcaNotes = 9,
    dcaFamilyTable = 10,
    dcaRecallList = 11,
    dcaAgingTable = 12,
    dcaWordProcessor = 13,
    dcaCDS = 14,
    dcaQRP = 15,
    dcaTMD = 16,
    dcaPrintLetter = 17,
    dcaPrintQuickAccess = 18,
    dcaPrintQuickAccessBreakAp = 19,
    dcaPrintQuickAccessCancelAp = 20,
    dcaPrintQuickAccessReScheduleAp = 21,
    dcaPrintEnvelope = 22,
    dcaPrintReceipt = 23,
    dcaPrintInsuranceForm = 24,
    dcaToDoList = 25,
    dcaPatientLUL = 26,
    dcaApConfirm = 27,
    dcaApCheckIn = 28,
    dcaApEnterOp = 29,
    dcaApTxStart = 30,
    dcaApCheckOut = 31,
    dcaWaitList = 32,
    dcaDisplayToolTips = 33,
    dcaCancelToolTips = 34,
};

}  // namespace esd
