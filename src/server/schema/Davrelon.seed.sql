-- The rows some tables of the Davrelon database start with, written when the schema is made.

-- The eClaims letters of the membership types the program's hospital starts with: 1 SSS
-- (employed private), 2 GSIS (employed government), 3 OWWA (overseas worker), 4 indigent,
-- 5 voluntary (individually paying), 6 senior citizen (sponsored), 7 others (individually
-- paying).
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('1', 'S');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('2', 'G');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('3', 'NO');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('4', 'I');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('5', 'NS');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('6', 'I');
INSERT INTO Davrelon.tbMedTypeEClaims (MemberType, EClaimsType) VALUES ('7', 'NS');
