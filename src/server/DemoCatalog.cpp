/*
 * Holds the demo's fixed master data as compile-time tables and hands each one out as a read-only
 * span, so that callers can index or walk it without copying. The tables are tied together by
 * plain values: a condition names its case rate by package id, its procedure by RVS code, its
 * diagnosis by ICD code and its doctors by speciality code. The compiler checks none of these
 * ties, and the lookups fall back quietly, so a mistyped id shows up as the package NONE or as 0
 * points. Persons keep positions in the name and address tables, which makes the order of those
 * rows part of the data.
 */
#include "server/DemoCatalog.h"

namespace server::demo {

namespace {

// Report descriptions of the report dialogs.
constexpr ReportDescription kReports[] = {
    {20, "Davrelon Deductions/Claims - Detailed In-Patient",
     "Deductions and claims of each discharged in-patient for the period."},
    {21, "Davrelon Deductions/Claims - Detailed Out-Patient",
     "Deductions and claims of each out-patient visit for the period."},
    {24, "Davrelon Deductions/Claims - Summary In-Patient",
     "Totals of the in-patient deductions and claims for the period."},
    {25, "Davrelon Deductions/Claims - Summary Out-Patient",
     "Totals of the out-patient deductions and claims for the period."},
    {27, "Summary of Payment", "Payments received from the insurer, by membership type."},
    {29, "Payment Register",
     "Official receipts of the insurer's payments and the claims they paid."},
    {30, "Schedule of Underpayment per OR", "Claims paid short, grouped by official receipt."},
    {34, "Aging Support - Underpaid Claims", "Underpaid claims by age of the receivable."},
    {35, "Aging Support - Overpaid Claims", "Overpaid claims by age of the receivable."},
    {36, "Aging Support - Fully Paid Claims", "Fully paid claims by age of the receivable."},
    {37, "Aging Support - Unpaid Claims", "Unpaid claims by age of the receivable."},
    {39, "Updated Aging - Underpaid Claims", "Underpaid claims with the latest payments."},
    {40, "Updated Aging - Overpaid Claims", "Overpaid claims with the latest payments."},
    {41, "Updated Aging - Fully Paid Claims", "Fully paid claims with the latest payments."},
    {42, "Updated Aging - Unpaid Claims", "Unpaid claims with the latest payments."},
    {73, "Aging Report by Member Type (Yearly)", "Receivables of each year by membership type."},
    {75, "Aging Report of All Patients (Yearly)", "Receivables of each year for all patients."},
    {84, "Denied Claims", "Claims the insurer denied, with the reasons given."},
    {93, "Details of Monthly Transmittal", "Every claim transmitted in the month."},
    {94, "Summary of Monthly Transmittal",
     "Number and amount of the claims transmitted in the month."},
    {97, "DOH Report", "Yearly statistics for the health department."},
    {98, "PHIC Licensing Report",
     "Figures the insurer asks for when the accreditation is renewed."},
    {100, "Doctors' Patients with PhilHealth per Doctor",
     "Each doctor's patients with an insurer claim."},
    {103, "Admission Logbook", "Admissions of insurer members for the period."},
    {127, "Discharges of the Day", "Patients discharged on the day, with their claims."},
    {139, "Payment Summary Report", "Payments of the period by category."},
    {141, "Daily PhilHealth Summary - In-Patient", "The day's in-patient claims and deductions."},
    {142, "Daily PhilHealth Summary - Out-Patient", "The day's out-patient claims and deductions."},
    {144, "Doctors Receivable - In-Patient",
     "Professional fees still due from the insurer, in-patients."},
    {145, "Doctors Receivable - Out-Patient",
     "Professional fees still due from the insurer, out-patients."},
    {149, "Total Davrelon Receivable", "Everything the insurer still owes the hospital."},
    {150, "General Ledger", "Claims and payments as ledger entries."},
    {155, "Classification of Davrelon Claims", "Claims by case type and membership."},
    {157, "Monthly Summary Report - PhilHealth", "The month's claims, payments and balances."},
    {164, "Payment Collection Received", "Collections received from the insurer for the period."},
    {171, "PHIC Unclaimed Refunds", "Refunds due to patients that were not claimed."},
    {174, "Withholding Tax", "Tax withheld from the insurer's payments."},
    {175, "Difference on Package", "Claims whose package amount differs from the payment."},
    {176, "Package Payment", "Payments of package claims."},
    {177, "Over Payment (Package)", "Package claims paid more than the package amount."},
    {178, "Professional Fees of Packages", "Doctors' shares of package claims."},
};

// Last names and middle names both come from this one table, as the positions kept in Person::last
// and Person::middle. The 84 entries give positions 0 to 83; 22, for example, is "Dela Cruz", a
// single entry in spite of its space. A row moved or inserted gives another name to every stored
// position behind it, so the same seed would no longer make the same persons. Appending moves no
// position, but it does change the result of a draw whose range is the table's length.
constexpr const char* kLastNames[] = {
    "Santos",     "Reyes",    "Cruz",      "Bautista",   "Ocampo",       "Garcia",
    "Mendoza",    "Torres",   "Tomas",     "Andrada",    "Castillo",     "Flores",
    "Villanueva", "Ramos",    "Castro",    "Rivera",     "Aquino",       "Navarro",
    "Salazar",    "Mercado",  "Aguilar",   "De Leon",    "Dela Cruz",    "Del Rosario",
    "Gonzales",   "Lopez",    "Hernandez", "Perez",      "Soriano",      "Pascual",
    "Domingo",    "Manalo",   "Dizon",     "Valdez",     "Fernandez",    "Santiago",
    "Gutierrez",  "Marquez",  "Lim",       "Tan",        "Sy",           "Go",
    "Pangilinan", "Magbanua", "Macaraeg",  "Agustin",    "Velasco",      "Sarmiento",
    "Panganiban", "Lacson",   "Yap",       "Mallari",    "Bernardo",     "Samonte",
    "Tolentino",  "Cabrera",  "Francisco", "Manuel",     "Evangelista",  "Enriquez",
    "Robles",     "Padilla",  "Vergara",   "Miranda",    "Dimaculangan", "Buenaventura",
    "Alcantara",  "Espiritu", "Galang",    "Guevarra",   "Ignacio",      "Jimenez",
    "Katigbak",   "Lualhati", "Mangubat",  "Nepomuceno", "Quiambao",     "Sison",
    "Umali",      "Yulo",     "Zamora",    "Abad",       "Bacani",       "Cordero",
};

// First names for any sex other than 'F', at positions 0 to 36. Person has no field for a name
// suffix, so "Antonio III" and "Ramon II" carry theirs inside the first name. A position has a
// meaning only together with the sex: 9 is "John Paul" here and "Rowena" in the women's table. The
// sex must therefore be settled before the position is drawn.
constexpr const char* kMaleNames[] = {
    "Jose",        "Juan",     "Antonio",   "Ramon",     "Roberto", "Eduardo",   "Ricardo",
    "Manuel",      "Mark",     "John Paul", "Christian", "Michael", "Jerome",    "Rodel",
    "Arnel",       "Ronaldo",  "Rolando",   "Danilo",    "Ernesto", "Francisco", "Jaime",
    "Gerardo",     "Noel",     "Rey",       "Joel",      "Carlo",   "Paolo",     "Miguel",
    "Gabriel",     "Renato",   "Emmanuel",  "Vicente",   "Alfredo", "Nestor",    "Romeo",
    "Antonio III", "Ramon II",
};

// First names for the sex 'F', at positions 0 to 34. The table is two entries shorter than the
// men's, so positions 35 and 36 exist for men only: a person changed from 'M' to 'F' with such a
// position would be read past the end. Draw the first name again whenever the sex changes.
constexpr const char* kFemaleNames[] = {
    "Maria",     "Ana",      "Rosa",     "Josefina", "Teresita",   "Corazon",  "Lourdes",
    "Maricel",   "Jocelyn",  "Rowena",   "Liza",     "Grace",      "Kristine", "Angelica",
    "Jasmine",   "Princess", "Mary Ann", "Cristina", "Elena",      "Gloria",   "Divina",
    "Ligaya",    "Imelda",   "Rosario",  "Erlinda",  "Nenita",     "Marites",  "Sheila",
    "Catherine", "Joy",      "Rachelle", "Lorna",    "Evangeline", "Perla",    "Remedios",
};

// Each entry carries its own "St.", "Ave.", "Blvd." or "Hwy.", because streetOf adds only the
// house number and a space in front. House number 12 with street 3 becomes "12 Luna St.". Valid
// positions are 0 to 14.
constexpr const char* kStreets[] = {
    "Rizal St.",      "Mabini St.",       "Bonifacio Ave.", "Luna St.",   "Del Pilar St.",
    "Aguinaldo Hwy.", "Quezon Blvd.",     "Magsaysay Ave.", "Burgos St.", "Osmena St.",
    "Sumulong Hwy.",  "Gen. Ordonez St.", "Shoe Ave.",      "Lilac St.",  "Sampaguita St.",
};

// Barangay names stand alone, without the city they lie in: Person keeps the barangay and the
// place as two separate positions, and nothing in the tables ties one to the other. An address may
// thus join any of these 20 names with any city. Code that needs a true pair of barangay and city
// can't get it from here.
constexpr const char* kBarangays[] = {
    "Poblacion",  "San Isidro", "San Jose",    "Santo Nino",  "Bagong Silang",
    "Malanday",   "Concepcion", "San Roque",   "Mabini",      "Rizal",
    "Bagumbayan", "Santa Cruz", "San Antonio", "Holy Spirit", "Commonwealth",
    "Parang",     "Nangka",     "Tumana",      "Barangka",    "Kalumpang",
};

// Postal code, city and province stand in one row, and a person keeps a single position for the
// three, so that they always agree in an address. Reading the city from one row and the province
// from another would break that. The code is text, as the other parts are. Cities of the capital
// region have "Metro Manila" where the others have their province. Valid positions are 0 to 24.
constexpr Place kPlaces[] = {
    {"1800", "Marikina City", "Metro Manila"},
    {"1000", "Manila", "Metro Manila"},
    {"1100", "Quezon City", "Metro Manila"},
    {"1550", "Mandaluyong City", "Metro Manila"},
    {"1600", "Pasig City", "Metro Manila"},
    {"1400", "Caloocan City", "Metro Manila"},
    {"1700", "Paranaque City", "Metro Manila"},
    {"1630", "Taguig City", "Metro Manila"},
    {"1870", "Antipolo City", "Rizal"},
    {"1900", "Cainta", "Rizal"},
    {"1920", "Taytay", "Rizal"},
    {"1850", "San Mateo", "Rizal"},
    {"4027", "Calamba City", "Laguna"},
    {"4026", "Santa Rosa City", "Laguna"},
    {"4100", "Cavite City", "Cavite"},
    {"4114", "Dasmarinas City", "Cavite"},
    {"4200", "Batangas City", "Batangas"},
    {"3000", "Malolos City", "Bulacan"},
    {"3023", "San Jose del Monte City", "Bulacan"},
    {"2000", "San Fernando City", "Pampanga"},
    {"2009", "Angeles City", "Pampanga"},
    {"6000", "Cebu City", "Cebu"},
    {"8000", "Davao City", "Davao del Sur"},
    {"5000", "Iloilo City", "Iloilo"},
    {"2600", "Baguio City", "Benguet"},
};

// Doctors are grouped by speciality, and the speciality code is what a condition's attending and
// surgeon columns name: appendicitis asks for "SURG" in both, pneumonia for "IM" and no surgeon.
// Every speciality named by a condition needs at least one row here, or no doctor could be found
// for it. "ANES" and "CARD" are named by no condition. Doctor codes are text because of their
// leading zero: "0101" kept as a number would become 101. Their first two digits go with the
// speciality, such as 04 for surgery.
constexpr Doctor kDoctors[] = {
    {"0101", "Santos", "Jose", "Reyes", "IM", "Internal Medicine"},
    {"0102", "Dela Cruz", "Maria", "Lopez", "IM", "Internal Medicine"},
    {"0103", "Villanueva", "Ernesto", "Lim", "IM", "Internal Medicine"},
    {"0104", "Garcia", "Rosalinda", "Tan", "IM", "Internal Medicine"},
    {"0105", "Mendoza", "Paolo", "Cruz", "IM", "Internal Medicine"},
    {"0106", "Aquino", "Liza", "Ramos", "IM", "Internal Medicine"},
    {"0201", "Reyes", "Ana", "Bautista", "PED", "Pediatrics"},
    {"0202", "Navarro", "Miguel", "Santos", "PED", "Pediatrics"},
    {"0203", "Castillo", "Grace", "Dizon", "PED", "Pediatrics"},
    {"0301", "Bautista", "Corazon", "Flores", "OB", "Obstetrics and Gynecology"},
    {"0302", "Fernandez", "Teresita", "Go", "OB", "Obstetrics and Gynecology"},
    {"0303", "Soriano", "Elena", "Ramos", "OB", "Obstetrics and Gynecology"},
    {"0304", "Ocampo", "Kristine", "Manalo", "OB", "Obstetrics and Gynecology"},
    {"0401", "Tolentino", "Roberto", "Sison", "SURG", "General Surgery"},
    {"0402", "Mercado", "Antonio", "Valdez", "SURG", "General Surgery"},
    {"0403", "Pascual", "Renato", "Lim", "SURG", "General Surgery"},
    {"0404", "Domingo", "Carlo", "Ignacio", "SURG", "General Surgery"},
    {"0501", "Yap", "Gerardo", "Co", "ANES", "Anesthesiology"},
    {"0502", "Salazar", "Rowena", "Cruz", "ANES", "Anesthesiology"},
    {"0503", "Evangelista", "Noel", "Umali", "ANES", "Anesthesiology"},
    {"0601", "Lacson", "Ramon", "Tan", "OPH", "Ophthalmology"},
    {"0602", "Marquez", "Cristina", "Yulo", "OPH", "Ophthalmology"},
    {"0701", "Robles", "Danilo", "Cabrera", "NEPH", "Nephrology"},
    {"0702", "Samonte", "Jocelyn", "Padilla", "NEPH", "Nephrology"},
    {"0801", "Galang", "Ricardo", "Sy", "ONCO", "Medical Oncology"},
    {"0802", "Nepomuceno", "Imelda", "Lualhati", "ONCO", "Medical Oncology"},
    {"0901", "Padilla", "Manuel", "Vergara", "CARD", "Cardiology"},
    {"1001", "Umali", "Joel", "Santos", "FM", "Family Medicine"},
    {"1002", "Espiritu", "Sheila", "Bernardo", "FM", "Family Medicine"},
};

// id, name, amount, PF, case rate, ICD/RVS, M/S, second, multiple, Z benefit, active
constexpr Package kPackages[] = {
    {1, "NONE", 0, 0, false, "", "M", false, true, false, true},
    {2, "Normal Spontaneous Delivery Package", 6500, 2500, false, "", "S", false, true, false,
     true},
    {3, "TB-DOTS Package", 4000, 0, false, "", "M", false, true, false, true},
    {4, "Maternity Care Package", 8000, 2000, false, "", "S", false, true, false, true},
    {5, "Newborn Care Package", 1750, 0, false, "", "M", false, true, false, true},
    {6, "Cataract Package", 16000, 6000, false, "", "S", false, true, false, false},
    {10, "Pneumonia, moderate risk", 15000, 4500, true, "1", "M", true, true, false, true},
    {11, "Dengue fever", 10000, 3000, true, "1", "M", true, true, false, true},
    {12, "Dengue hemorrhagic fever", 16000, 4800, true, "1", "M", true, true, false, true},
    {13, "Acute gastroenteritis", 6000, 1800, true, "1", "M", true, true, false, true},
    {14, "Essential hypertension", 9000, 2700, true, "1", "M", true, true, false, true},
    {15, "Urinary tract infection", 8000, 2400, true, "1", "M", true, true, false, true},
    {16, "Cataract surgery", 16000, 6400, true, "2", "S", false, true, false, true},
    {17, "Bronchial asthma", 9000, 2700, true, "1", "M", true, true, false, true},
    {18, "Cerebral infarction", 28000, 8400, true, "1", "M", false, true, false, true},
    {19, "Normal spontaneous delivery", 6500, 2500, true, "2", "S", false, false, false, true},
    {20, "Caesarean section", 19000, 7600, true, "2", "S", false, false, false, true},
    {21, "Appendectomy", 24000, 9600, true, "2", "S", false, true, false, true},
    {22, "Cholecystectomy", 31000, 12400, true, "2", "S", false, true, false, true},
    {23, "Typhoid fever", 14000, 4200, true, "1", "M", false, true, false, true},
    {24, "Hemodialysis", 2600, 350, true, "2", "M", false, true, false, true},
    {25, "Herniorrhaphy", 21000, 8400, true, "2", "S", false, true, false, true},
    {26, "Z Benefit: Breast cancer", 100000, 15000, true, "1", "M", false, true, true, true},
    {27, "Leptospirosis (superseded rate)", 11000, 3300, true, "1", "M", true, true, false, false},
    {28, "Type 2 diabetes mellitus", 11000, 3300, true, "1", "M", true, true, false, true},
    {29, "Chemotherapy", 6300, 1300, true, "2", "M", false, true, false, true},
    {30, "Repair of simple wound", 3000, 900, true, "2", "S", false, true, false, true},
    {31, "Preterm newborn, low birth weight", 35000, 10500, true, "1", "M", false, true, false,
     true},
};

// icd, final, admitting, case type, rvs, procedure, case rate, old package, days, sex,
// ages, weight, attending, surgeon
constexpr Condition kInPatient[] = {
    {"J18.9", "Pneumonia, moderate risk", "Fever and cough, t/c pneumonia", 'I', "", "", 10, 1, 3,
     7, 0, 1, 90, 14, "IM", ""},
    {"J18.0", "Bronchopneumonia", "Cough and difficulty of breathing", 'I', "", "", 10, 1, 3, 7, 0,
     0, 12, 5, "PED", ""},
    {"A09", "Acute gastroenteritis with moderate dehydration", "Loose bowel movements", 'O', "", "",
     13, 1, 2, 4, 0, 0, 90, 12, "IM", ""},
    {"A90", "Dengue fever", "Fever for three days, t/c dengue", 'I', "", "", 11, 1, 3, 6, 0, 5, 60,
     6, "IM", ""},
    {"A91", "Dengue hemorrhagic fever", "Fever with bleeding, t/c dengue hemorrhagic fever", 'C',
     "", "", 12, 1, 4, 8, 0, 3, 40, 3, "PED", ""},
    {"I10", "Essential hypertension, uncontrolled", "Elevated blood pressure, headache", 'O', "",
     "", 14, 1, 2, 5, 0, 35, 90, 8, "IM", ""},
    {"N39.0", "Urinary tract infection", "Dysuria and fever", 'O', "", "", 15, 1, 2, 5, 0, 15, 85,
     7, "IM", ""},
    {"A01.0", "Typhoid fever", "Fever for seven days", 'I', "", "", 23, 1, 4, 8, 0, 5, 70, 3, "IM",
     ""},
    {"J45.9", "Bronchial asthma in acute exacerbation", "Difficulty of breathing", 'O', "", "", 17,
     1, 2, 4, 0, 3, 70, 5, "PED", ""},
    {"I63.9", "Cerebral infarction", "Sudden weakness of the right side", 'C', "", "", 18, 1, 5, 12,
     0, 45, 95, 3, "IM", ""},
    {"E11.9", "Type 2 diabetes mellitus, uncontrolled", "Hyperglycemia", 'I', "", "", 28, 1, 3, 7,
     0, 35, 90, 4, "IM", ""},
    {"O80", "Normal spontaneous delivery, term, cephalic", "Pregnancy uterine, term, in labor", 'O',
     "59400", "Normal spontaneous delivery", 19, 2, 1, 3, 'F', 17, 42, 10, "OB", "OB"},
    {"O82", "Delivery by caesarean section", "Pregnancy uterine, term, cephalopelvic disproportion",
     'I', "59514", "Low transverse caesarean section", 20, 1, 3, 5, 'F', 18, 42, 5, "OB", "OB"},
    {"K35.8", "Acute appendicitis", "Right lower quadrant pain", 'I', "44950", "Appendectomy", 21,
     1, 2, 5, 0, 8, 70, 4, "SURG", "SURG"},
    {"K80.2", "Cholelithiasis", "Right upper quadrant pain", 'C', "47562",
     "Laparoscopic cholecystectomy", 22, 1, 2, 5, 0, 25, 80, 3, "SURG", "SURG"},
    {"K40.9", "Inguinal hernia, unilateral", "Groin mass", 'I', "49505", "Herniorrhaphy", 25, 1, 1,
     3, 'M', 18, 80, 2, "SURG", "SURG"},
    {"C50.9", "Breast cancer", "Breast mass for work-up", 'D', "", "", 26, 1, 3, 8, 'F', 30, 80, 1,
     "ONCO", ""},
    {"N18.5", "Chronic kidney disease stage 5", "Uremia", 'C', "90935", "Hemodialysis", 24, 1, 3, 7,
     0, 30, 85, 3, "NEPH", ""},
    // a newborn admitted a few days after birth (the person is made for the admission)
    {"P07.3", "Preterm newborn, low birth weight", "Preterm baby, 34 weeks, for observation", 'I',
     "", "", 31, 5, 3, 10, 0, 0, 0, 3, "PED", ""},
};

// Conditions of visits, with the same columns as the in-patients' table; both day columns are 0,
// since a visit has no stay. The weights 40, 10, 15, 8 and 27 add up to 100, so each reads as a
// percentage. Rng::weighted subtracts them in turn: a draw of 55 leaves 15 after dialysis and 5
// after chemotherapy, which is below 15 and picks the wound. The last row has no case rate: its 0
// is turned into package 1, NONE, by firstCaseRatePackage, and its claim code is the ICD code
// because it has no procedure.
constexpr Condition kOutPatient[] = {
    {"N18.5", "Chronic kidney disease stage 5 on maintenance hemodialysis", "For hemodialysis", 'O',
     "90935", "Hemodialysis session", 24, 1, 0, 0, 0, 25, 85, 40, "NEPH", ""},
    {"C50.9", "Breast cancer, for chemotherapy", "For chemotherapy", 'O', "96408",
     "Chemotherapy session", 29, 1, 0, 0, 'F', 30, 80, 10, "ONCO", ""},
    {"S01.8", "Open wound of the head", "Lacerated wound, scalp", 'O', "12001",
     "Suturing of simple wound", 30, 1, 0, 0, 0, 3, 80, 15, "FM", "SURG"},
    {"H25.9", "Senile cataract", "Blurring of vision", 'O', "66984",
     "Cataract extraction with intraocular lens", 16, 1, 0, 0, 0, 50, 90, 8, "OPH", "OPH"},
    {"J06.9", "Acute upper respiratory infection", "Cough and colds", 'O', "", "", 0, 1, 0, 0, 0, 1,
     80, 27, "FM", ""},
};

// Headings and procedures share one table, told apart by the flag, and the second column names the
// parent: 12001 lies under INTEG, which lies under SURG, which has none. Parents stand before
// their children. The two numbers are the units and the new units, where 0 means that no new unit
// replaces the first. Appendectomy's 60 units at kPcf's 40 pesos make 2,400 pesos. The last column
// is the package id of the procedure's case rate and has to equal the one in the conditions using
// the code, as 21 does for 44950. Several procedures may share a package: 59400 and 59409 both
// lead to 19.
constexpr RvsCode kRvs[] = {
    {"SURG", "", "Surgery", 0, 0, true, 0},
    {"INTEG", "SURG", "Integumentary system", 0, 0, true, 0},
    {"DIGEST", "SURG", "Digestive system", 0, 0, true, 0},
    {"FEMALE", "SURG", "Maternity care and delivery", 0, 0, true, 0},
    {"EYE", "SURG", "Eye and ocular adnexa", 0, 0, true, 0},
    {"MED", "", "Medicine", 0, 0, true, 0},
    {"12001", "INTEG", "Simple repair of superficial wound, 2.5 cm or less", 8, 0, false, 30},
    {"44950", "DIGEST", "Appendectomy", 60, 0, false, 21},
    {"44970", "DIGEST", "Laparoscopic appendectomy", 80, 0, false, 21},
    {"47562", "DIGEST", "Laparoscopic cholecystectomy", 120, 0, false, 22},
    {"47600", "DIGEST", "Cholecystectomy", 100, 110, false, 22},
    {"49505", "DIGEST", "Repair of initial inguinal hernia", 60, 0, false, 25},
    {"59400", "FEMALE", "Routine obstetric care including vaginal delivery", 40, 0, false, 19},
    {"59409", "FEMALE", "Vaginal delivery only", 30, 0, false, 19},
    {"59514", "FEMALE", "Caesarean delivery only", 80, 0, false, 20},
    {"66984", "EYE", "Extracapsular cataract removal with insertion of intraocular lens", 50, 0,
     false, 16},
    {"90935", "MED", "Hemodialysis procedure with single evaluation", 10, 0, false, 24},
    {"96408", "MED", "Chemotherapy administration, intravenous push technique", 10, 0, false, 29},
};

// The number is the package id of the diagnosis's own case rate, 0 where it has none. Deliveries,
// appendicitis and dialysis have 0 because their rate hangs on the procedure: O80 finds package 19
// through RVS code 59400. Each ICD code used by the conditions and by kComorbidities has a row
// here, so a new condition needs one too. Match by code, not by text, since the conditions word
// their diagnoses differently. I10 must stay with package 14, because kSecondCaseRate and
// secondCaseRateCode name the same pair. A27.9 leads to package 27, which is not active.
constexpr IcdCode kIcd[] = {
    {"J18.9", "Pneumonia, unspecified", 10, true},
    {"J18.0", "Bronchopneumonia, unspecified", 10, true},
    {"A09", "Diarrhoea and gastroenteritis of presumed infectious origin", 13, true},
    {"A09.0", "Other and unspecified gastroenteritis and colitis of infectious origin", 13, true},
    {"A90", "Dengue fever [classical dengue]", 11, true},
    {"A91", "Dengue haemorrhagic fever", 12, true},
    {"I10", "Essential (primary) hypertension", 14, true},
    {"I11.9", "Hypertensive heart disease without (congestive) heart failure", 14, true},
    {"N39.0", "Urinary tract infection, site not specified", 15, true},
    {"A01.0", "Typhoid fever", 23, true},
    {"J45.9", "Asthma, unspecified", 17, true},
    {"I63.9", "Cerebral infarction, unspecified", 18, true},
    {"E11.9", "Type 2 diabetes mellitus without complications", 28, true},
    {"C50.9", "Malignant neoplasm of breast, unspecified", 26, true},
    {"A27.9", "Leptospirosis, unspecified", 27, true},
    {"O80", "Single spontaneous delivery", 0, true},
    {"O82", "Single delivery by caesarean section", 0, true},
    {"K35.8", "Acute appendicitis, other and unspecified", 0, true},
    {"K80.2", "Calculus of gallbladder without cholecystitis", 0, true},
    {"K40.9", "Unilateral or unspecified inguinal hernia, without obstruction or gangrene", 0,
     true},
    {"N18.5", "Chronic kidney disease, stage 5", 0, true},
    {"S01.8", "Open wound of other parts of head", 0, true},
    {"H25.9", "Senile cataract, unspecified", 0, true},
    {"J06.9", "Acute upper respiratory infection, unspecified", 0, true},
    {"A15.0", "Tuberculosis of lung, confirmed by sputum microscopy", 0, true},
    {"P07.3", "Other preterm infants", 31, true},
    {"I50.0", "Congestive heart failure", 0, true},
    {"J44.1", "Chronic obstructive pulmonary disease with acute exacerbation", 0, true},
    {"K29.7", "Gastritis, unspecified", 0, true},
    {"R50.9", "Fever, unspecified", 0, false},
};

// Items of the master files; 'INV' items of section 'PHA' are drugs, of 'SUP' supplies.
constexpr ChargeItem kItems[] = {
    {"INV", "INV-0001", "Paracetamol 500 mg tablet", "PHA", "Generic", "Paracetamol", 3, "2"},
    {"INV", "INV-0002", "Amoxicillin 500 mg capsule", "PHA", "Generic", "Amoxicillin", 8, "2"},
    {"INV", "INV-0003", "Ceftriaxone 1 g vial", "PHA", "Generic", "Ceftriaxone", 450, "2"},
    {"INV", "INV-0004", "Metronidazole 500 mg/100 mL IV", "PHA", "Generic", "Metronidazole", 180,
     "2"},
    {"INV", "INV-0005", "Sodium chloride 0.9% 1 L", "PHA", "Generic", "Sodium chloride", 120, "2"},
    {"INV", "INV-0006", "Lactated Ringer's with 5% dextrose 1 L", "PHA", "Generic",
     "Dextrose in lactated Ringer's", 135, "2"},
    {"INV", "INV-0007", "Omeprazole 40 mg vial", "PHA", "Branded", "Omeprazole", 380, "2"},
    {"INV", "INV-0008", "Salbutamol 2.5 mg nebule", "PHA", "Generic", "Salbutamol", 35, "2"},
    {"INV", "INV-0009", "Losartan 50 mg tablet", "PHA", "Branded", "Losartan", 15, "2"},
    {"INV", "INV-0010", "Metformin 500 mg tablet", "PHA", "Generic", "Metformin", 5, "2"},
    {"INV", "INV-0011", "Insulin regular 100 IU/mL vial", "PHA", "Branded", "Insulin human", 650,
     "2"},
    {"INV", "INV-0012", "Oxytocin 10 IU ampule", "PHA", "Generic", "Oxytocin", 60, "2"},
    {"INV", "INV-0013", "Cefuroxime 750 mg vial", "PHA", "Generic", "Cefuroxime", 420, "2"},
    {"INV", "INV-0014", "Tramadol 50 mg ampule", "PHA", "Generic", "Tramadol", 95, "2"},
    {"INV", "INV-0015", "Ketorolac 30 mg ampule", "PHA", "Generic", "Ketorolac", 85, "2"},
    {"INV", "INV-0016", "Citicoline 500 mg ampule", "PHA", "Branded", "Citicoline", 550, "2"},
    {"INV", "INV-0101", "IV cannula, gauge 18", "SUP", "", "", 65, "3"},
    {"INV", "INV-0102", "Disposable syringe 5 mL", "SUP", "", "", 12, "3"},
    {"INV", "INV-0103", "Sterile gauze pad", "SUP", "", "", 8, "3"},
    {"INV", "INV-0104", "Surgical gloves, sterile", "SUP", "", "", 30, "3"},
    {"INV", "INV-0105", "Foley catheter Fr 16", "SUP", "", "", 150, "3"},
    {"LB", "LB-001", "Complete blood count", "LAB", "", "", 250, "3"},
    {"LB", "LB-002", "Urinalysis", "LAB", "", "", 120, "3"},
    {"LB", "LB-003", "Fasting blood sugar", "LAB", "", "", 150, "3"},
    {"LB", "LB-004", "Creatinine", "LAB", "", "", 200, "3"},
    {"LB", "LB-005", "Blood typing", "LAB", "", "", 180, "3"},
    {"LB", "LB-006", "Dengue NS1 antigen", "LAB", "", "", 1200, "3"},
    {"LB", "LB-007", "Sputum AFB smear", "LAB", "", "", 250, "3"},
    {"LB", "LB-008", "Lipid profile", "LAB", "", "", 800, "3"},
    {"LB", "LB-009", "Platelet count", "LAB", "", "", 150, "3"},
    {"LB", "LB-010", "Serum sodium and potassium", "LAB", "", "", 450, "3"},
    // blood components of the blood bank, under the codes the claim form looks for
    {"LB", "228", "Packed red blood cells, 1 unit", "BLD", "", "", 1800, "3"},
    {"LB", "229", "Whole blood, 1 unit", "BLD", "", "", 1500, "3"},
    {"LB", "230", "Fresh frozen plasma, 1 unit", "BLD", "", "", 1600, "3"},
    {"LB", "234", "Platelet concentrate, 1 unit", "BLD", "", "", 1400, "3"},
    {"LB", "235", "Cryoprecipitate, 1 unit", "BLD", "", "", 1200, "3"},
    {"EA", "EA-001", "Electrocardiogram, 12 leads", "CARD", "", "", 350, "3"},
    {"EC", "EC-001", "2D echocardiography with Doppler study", "CARD", "", "", 2800, "3"},
    {"XR", "XR-001", "Chest PA", "RAD", "", "", 450, "3"},
    {"XR", "XR-002", "Plain abdomen (KUB)", "RAD", "", "", 500, "3"},
    {"XR", "XR-003", "Skull APL", "RAD", "", "", 600, "3"},
    {"XR", "XR-004", "Extremities", "RAD", "", "", 450, "3"},
    {"US", "US-001", "Whole abdomen ultrasound", "RAD", "", "", 2200, "3"},
    {"US", "US-002", "Pelvic ultrasound", "RAD", "", "", 1200, "3"},
    {"CT", "CT-001", "CT scan of the head, plain", "RAD", "", "", 5500, "3"},
    {"CT", "CT-002", "CT scan of the abdomen", "RAD", "", "", 9500, "3"},
    {"HS", "HS-001", "Oxygen, per hour", "RT", "", "", 50, "3"},
    {"HS", "HS-002", "Nebulization", "RT", "", "", 150, "3"},
    {"NU", "NU-001", "Wound dressing", "NS", "", "", 200, "3"},
    {"NU", "NU-002", "Hemodialysis nursing care", "NS", "", "", 600, "3"},
    {"PT", "PT-001", "Physical therapy session", "REH", "", "", 500, "3"},
    {"PA", "PA-001", "Histopathology", "PATH", "", "", 1800, "3"},
    {"PA", "PA-002", "Pap smear", "PATH", "", "", 450, "3"},
};

// The two-letter code is the key, and the charge items name their centre by it, except for the
// 'INV' items: no centre has that code, so they need their section, 'PHA' or 'SUP', to tell drugs
// from supplies. The number in the last column can't serve as a key, since ECG and 2D Echo both
// have "39", and the rows don't follow its order. Rows with the letter 'F' are no services but
// doctors' fees, discounts and the insurer's shares, so a sum of hospital charges has to keep them
// apart.
constexpr RevenueCentre kRevenue[] = {
    {"RA", "Room and Board", "R", "01"},
    {"PH", "Pharmacy", "D", "20"},
    {"KS", "Central Supply", "S", "21"},
    {"LB", "Laboratory", "X", "30"},
    {"XR", "X-Ray", "X", "31"},
    {"US", "Ultrasound", "X", "32"},
    {"CT", "CT Scan", "X", "33"},
    {"HS", "Respiratory Therapy", "O", "34"},
    {"NU", "Nursing Services", "O", "35"},
    {"PT", "Physical Therapy", "O", "36"},
    {"PA", "Pathology", "X", "37"},
    {"OR", "Operating Room", "O", "40"},
    {"AA", "Anesthesia", "O", "41"},
    {"BB", "Blood Bank", "L", "38"},
    {"EA", "ECG", "X", "39"},
    {"EC", "2D Echo", "X", "39"},
    {"FD", "Professional Fee Discount", "F", "94"},
    {"TB", "TB-DOTS Clinic", "O", "60"},
    {"HD", "Hemodialysis Unit", "O", "61"},
    {"ER", "Emergency Room", "O", "62"},
    {"MD", "Doctors' Fees", "F", "90"},
    {"CF", "Senior Citizen / PWD Discount", "F", "91"},
    {"SS", "PhilHealth Share, Hospital", "F", "92"},
    {"MF", "PhilHealth Share, Doctors", "F", "93"},
};

}  // namespace

// Report numbers ascend but have gaps, so a report is found by its number and not by its position:
// number 24 is the third row.
std::span<const ReportDescription> reportDescriptions() {
    // The array turns into a span that takes its length from the array's type, so a row added to
    // the table needs no change here. The table lives as long as the program, which keeps the span
    // valid after the return.
    return kReports;
}
// A span's index operator isn't required to check its range, and lastNameOf casts the position to
// size_t, so a negative position would become a huge one. Positions must be checked where they are
// made.
std::span<const char* const> lastNames() {
    return kLastNames;
}
// Reached through firstNames for every sex but 'F', an unset one included.
std::span<const char* const> maleNames() {
    return kMaleNames;
}
// Draw the position from this span's own size, not from the men's.
std::span<const char* const> femaleNames() {
    return kFemaleNames;
}
// Texts come without a house number; streetOf puts it in front.
std::span<const char* const> streets() {
    return kStreets;
}
// Serves the position in Person::barangay, which is independent of Person::place.
std::span<const char* const> barangays() {
    return kBarangays;
}
// Take the whole row at Person::place rather than a single column, so that code, city and province
// stay together.
std::span<const Place> places() {
    return kPlaces;
}
// A visit's surgeon and anesthesiologist start at -1, which is no position in this span, so that
// value has to be ruled out before a doctor is read.
std::span<const Doctor> doctors() {
    return kDoctors;
}
// The first row must stay NONE with id 1: packageById falls back to it, firstCaseRatePackage gives
// 1 for a condition without a case rate, and a visit's second package of 1 means that there is
// none. Ids are not positions: id 10 is the seventh row. The table may not be empty, since
// packageById calls front() on it.
std::span<const Package> packages() {
    return kPackages;
}
// The weights here add up to 101, not 100, so they are shares and no exact percentages.
// Rng::weighted sums them itself, so a condition can be added without adjusting the others. The
// newborn's row has the age range 0 to 0 and fits no person of another age.
std::span<const Condition> inPatientConditions() {
    // Visit::cond is a plain pointer to a condition. It stays valid because the rows have static
    // storage; a span over a temporary copy would leave it dangling.
    return kInPatient;
}
// Two ICD codes, N18.5 and C50.9, also occur among the in-patients, and C50.9 has another package
// there (26 against 29), so an ICD code alone doesn't tell which condition is meant.
std::span<const Condition> outPatientConditions() {
    return kOutPatient;
}
// Headings are included, so a list of procedures to choose from has to skip the flagged rows.
// ruvOf may walk them all: no condition names a heading, and no row has an empty code, so a
// medical case matches nothing and gets 0.
std::span<const RvsCode> rvsCodes() {
    return kRvs;
}
// A diagnosis missing from this span has no package id to offer, which differs from a row with 0,
// a known diagnosis without a case rate of its own.
std::span<const IcdCode> icdCodes() {
    return kIcd;
}
// Prices are whole pesos, while priced() returns centavos: 450 pesos are 45,000 centavos in the
// data's year, and five years earlier 450 times 88, or 39,600. The blood components are listed
// under "LB" with bare numbers as their codes, which the claim form looks for, so renaming them to
// the pattern of the other laboratory items would hide them from it.
std::span<const ChargeItem> chargeItems() {
    return kItems;
}
// Look a centre up by its two-letter code; a search by number would stop at ECG and never reach 2D
// Echo.
std::span<const RevenueCentre> revenueCentres() {
    return kRevenue;
}

}  // namespace server::demo
